#include "viewer/window/raport_program.h"

#include <memory>

#include <QApplication>

#include "common/desktop/polish_translations.h"
#include "common/desktop/program_name_only.h"
#include "common/desktop/start_application.h"
#include "viewer/window/program_icon.h"
#include "viewer/window/raport_form.h"
#include "viewer/window/viewer_dialogs.h"

namespace vor::viewer {

int RunRaportWindow(int argc, char** argv, std::optional<std::string> task) {
  // The task is the viewer's own argument, and what follows it is ignored: Qt acts on none of them.
  vor::desktop::ProgramNameOnly qtCommandLine(argc > 0 ? argv[0] : nullptr);
  const auto app = vor::desktop::StartApplication(qtCommandLine.Count(), qtCommandLine.Values(), "RaportVOR",
                                                  "raport bez okna wypisuje \"RaportVOR --print ZADANIE\".");
  if (!app) return vor::desktop::kNoDisplayStatus;
  // Message boxes take the program's title from this name, whatever the file is
  // called, and X11 the window class (WM_CLASS) that the desktop entry's
  // StartupWMClass names; so it is set before the window is made.
  QCoreApplication::setApplicationName(QStringLiteral("RaportVOR"));
  QApplication::setWindowIcon(ProgramIcon());
  QApplication::setDesktopFileName(QStringLiteral("raportvor"));  // Wayland finds the icon through it
  vor::desktop::InstallPolishQtTranslations(*app);                // without them Qt's texts stay English
  QtViewerDialogs dialogs;
  TRaport_Form Raport_Form(std::move(task), dialogs);
  // Reports are read away from the window, which stays free however large they are.
  Raport_Form.UseJobRunners([] { return std::make_unique<ThreadJobRunner>(); });
  Raport_Form.show();
  return QApplication::exec();
}

}  // namespace vor::viewer
