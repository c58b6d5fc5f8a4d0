// VORkulator: the one calculator window and its event loop.
#include <QApplication>

#include "calc_dialogs.h"
#include "display_check.h"
#include "hint_timing_style.h"
#include "kalkulator_form.h"
#include "polish_translations.h"
#include "program_icon.h"

int main(int argc, char* argv[]) {
  if (!desktop::RequireDisplay("VORkulator", "kalkulator potrzebuje sesji graficznej.")) return 1;
  QApplication app(argc, argv);
  // The window class (WM_CLASS) that the desktop entry's StartupWMClass names,
  // whatever the program file is called; also the program title's source.
  QCoreApplication::setApplicationName(QStringLiteral("VORkulator"));
  calc::UseCalculatorStyle();  // the classic look the layout was drawn for, with its hint timing
  desktop::InstallPolishQtTranslations(app);
  QApplication::setWindowIcon(calc::ProgramIcon());
  QApplication::setDesktopFileName(QStringLiteral("vorkulator"));  // Wayland finds the icon through it
  calc::QtCalcDialogs dialogs;
  calc::TKalkulator_Form form(dialogs);
  form.show();
  return QApplication::exec();
}
