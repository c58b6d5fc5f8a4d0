// VORkulator: the one calculator window and its event loop.
#include <QApplication>

#include "calculator/window/calc_dialogs.h"
#include "calculator/window/hint_timing_style.h"
#include "calculator/window/kalkulator_form.h"
#include "calculator/window/program_icon.h"
#include "common/desktop/polish_translations.h"
#include "common/desktop/program_name_only.h"
#include "common/desktop/start_application.h"

int main(int argc, char* argv[]) {
  // The calculator takes no arguments, and Qt acts on none of them.
  vor::desktop::ProgramNameOnly qtCommandLine(argc > 0 ? argv[0] : nullptr);
  const auto app = vor::desktop::StartApplication(qtCommandLine.Count(), qtCommandLine.Values(), "VORkulator",
                                                  "kalkulator potrzebuje sesji graficznej.");
  if (!app) return vor::desktop::kNoDisplayStatus;
  // The window class (WM_CLASS) that the desktop entry's StartupWMClass names,
  // whatever the program file is called; also the program title's source.
  QCoreApplication::setApplicationName(QStringLiteral("VORkulator"));
  vor::calc::UseCalculatorStyle();  // the classic look the layout was drawn for, with its hint timing
  vor::desktop::InstallPolishQtTranslations(*app);
  QApplication::setWindowIcon(vor::calc::ProgramIcon());
  QApplication::setDesktopFileName(QStringLiteral("vorkulator"));  // Wayland finds the icon through it
  vor::calc::QtCalcDialogs dialogs;
  vor::calc::TKalkulator_Form form(dialogs);
  form.show();
  return QApplication::exec();
}
