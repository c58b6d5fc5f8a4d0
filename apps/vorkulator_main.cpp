// VORkulator: the one calculator window and its event loop.
#include <QApplication>

#include "display_check.h"
#include "kalkulator_form.h"
#include "polish_translations.h"
#include "program_icon.h"

int main(int argc, char* argv[]) {
  if (!desktop::RequireDisplay("VORkulator", "it needs a desktop session.")) return 1;
  QApplication app(argc, argv);
  QApplication::setStyle(QStringLiteral("Windows"));  // the classic look the layout was drawn for
  desktop::InstallPolishQtTranslations(app);
  QApplication::setWindowIcon(calc::ProgramIcon());
  QApplication::setDesktopFileName(QStringLiteral("vorkulator"));  // Wayland finds the icon through it
  calc::TKalkulator_Form form;
  form.show();
  return QApplication::exec();
}
