#pragma once
// Shared by the window tests: one shown, active calculator window per test,
// with its dialogs answered and its boxes recorded by a scripted stand-in.
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <memory>

#include "calculator/window/kalkulator_form.h"
#include "tests/support/scripted_calc_dialogs.h"
#include "tests/support/settled_frames.h"

namespace vor::calc::testing {

// Creates the window for each test function; call from init() and cleanup().
class FormFixture {
 public:
  // Call from initTestCase(): the program's name (the boxes' caption and the
  // window's icon text come from it), and no quitting when a test closes the window.
  static void PrepareApplication() {
    QCoreApplication::setApplicationName(QStringLiteral("VORkulator"));
    QApplication::setQuitOnLastWindowClosed(false);
  }

  bool Open() {
    dialogs = ScriptedCalcDialogs{};
    form = std::make_unique<TKalkulator_Form>(dialogs);
    form->show();
    form->activateWindow();
    return QTest::qWaitForWindowActive(form.get());
  }
  // On Wayland, once the window's last frame is answered (settled_frames.h).
  void Close() {
    if (form) vor::window_test::WaitForFramesAnswered(*form);
    form.reset();
  }

  template <typename T = QWidget>
  T* Find(const char* name) const {
    return form->findChild<T*>(QLatin1String(name));
  }
  QLineEdit* X() const { return Find<QLineEdit>("X_Panel"); }
  QLineEdit* Y() const { return Find<QLineEdit>("Y_Panel"); }
  QPlainTextEdit* Memo() const { return Find<QPlainTextEdit>("Memo"); }
  QStringList Journal() const {
    QStringList lines = Memo()->toPlainText().split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.pop_back();
    return lines;
  }
  static QWidget* Focused() { return QApplication::focusWidget(); }
  // The name of the focused control; an option of the angle selector answers for it.
  static QString FocusedName() {
    QWidget* w = Focused();
    if (w == nullptr) return QStringLiteral("(none)");
    if (w->objectName().isEmpty() && w->parentWidget() != nullptr) return w->parentWidget()->objectName();
    return w->objectName();
  }

  ScriptedCalcDialogs dialogs;
  std::unique_ptr<TKalkulator_Form> form;
};

}  // namespace vor::calc::testing
