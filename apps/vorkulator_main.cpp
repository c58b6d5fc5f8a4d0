// VORkulator: the one calculator window and its event loop.
#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "hint_timing_style.h"
#include "journal_dialogs.h"
#include "kalkulator_form.h"
#include "polish_translations.h"
#include "program_icon.h"

namespace {

// Qt aborts with a long message when it finds no display; say it in one line instead.
bool HasDisplay() {
  const auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
  };
  return set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

}  // namespace

int main(int argc, char* argv[]) {
  if (!HasDisplay()) {
    std::fputs("VORkulator: brak ekranu (zmienne DISPLAY i WAYLAND_DISPLAY nie są ustawione); "
               "kalkulator potrzebuje sesji graficznej.\n",
               stderr);
    return 1;
  }
  QApplication app(argc, argv);
  // The window class (WM_CLASS) that the desktop entry's StartupWMClass names,
  // whatever the program file is called; also the program title's source.
  QCoreApplication::setApplicationName(QStringLiteral("VORkulator"));
  calc::UseCalculatorStyle();  // the classic look the layout was drawn for, with its hint timing
  calc::InstallPolishQtTranslations(app);
  QApplication::setWindowIcon(calc::ProgramIcon());
  QApplication::setDesktopFileName(QStringLiteral("vorkulator"));  // Wayland finds the icon through it
  calc::QtJournalDialogs dialogs;
  calc::TKalkulator_Form form(dialogs);
  form.show();
  return QApplication::exec();
}
