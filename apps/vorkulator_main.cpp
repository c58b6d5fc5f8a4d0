// VORkulator: the one calculator window and its event loop.
#include <QApplication>

#include "calculator/window/calc_dialogs.h"
#include "calculator/window/hint_timing_style.h"
#include "calculator/window/kalkulator_form.h"
#include "calculator/window/program_icon.h"
#include "common/desktop/polish_translations.h"
#include "common/desktop/start_application.h"

int main(int argc, char* argv[]) {
  const auto app = vor::desktop::StartApplication(argc, argv, "VORkulator", "kalkulator potrzebuje sesji graficznej.");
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
