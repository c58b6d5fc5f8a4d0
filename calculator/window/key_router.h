#pragma once
// The calculator window's keyboard: every key event of a control that can hold
// the focus comes here before the control sees it. The keyboard rules get the
// key-down, its character and the key-up in their order, accelerator letters act
// on their controls, and the angle selector takes the arrows as a radio group does.
#include <QObject>
#include <vector>

#include "calculator/keyboard_rules.h"
#include "calculator/window/key_translation.h"

class QButtonGroup;
class QKeyEvent;
class QWidget;

namespace vor::calc {

// What the router asks of the window besides the keyboard rules' actions.
class KeyRoutedWindow : public KeyboardActions {
 public:
  // A key-down that the rules let through, for the control's own handler
  // (a register field selects its register).
  virtual void ControlKeyDown(const QWidget* control) = 0;
  // Ctrl+S, from any control.
  virtual void SaveJournal() = 0;
};

// Watches the controls it is installed on as an event filter.
class KeyRouter : public QObject {
  Q_OBJECT

 public:
  // `angleSelector` is the box that holds the options of `angleOptions`.
  KeyRouter(KeyRoutedWindow& window, QWidget& angleSelector, QButtonGroup& angleOptions, QObject* parent);

  // Alt with `letter` ('A'..'Z') from anywhere, or the letter alone while a
  // button or the angle selector has the focus: a button target is clicked,
  // the angle selector's selected option gets the focus.
  void AddAccelerator(char letter, QWidget* target);

  bool NumpadPending() const { return keyboard_.NumpadPending; }
  // The window calls this whenever one of its modal boxes has closed.
  void ModalBoxClosed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Accelerator {
    int key;  // Qt::Key_A .. Qt::Key_Z
    QWidget* target;
  };

  bool OverrideShortcut(QKeyEvent& event) const;
  bool HandleKeyPress(QWidget* control, QKeyEvent& event);
  bool HandleCharacter(QWidget* control, QKeyEvent& event);
  bool HandleKeyRelease(QKeyEvent& event);
  QWidget* AcceleratorTarget(const QWidget* control, const QKeyEvent& event) const;
  void Activate(QWidget* target);
  void SelectOtherAngle();
  void Retype(QWidget* control, const QKeyEvent& event, const QString& text);

  KeyRoutedWindow& window_;
  QWidget& angleSelector_;
  QButtonGroup& angleOptions_;
  KeyboardState keyboard_;
  KeyPairing keyPairing_;
  std::vector<Accelerator> accelerators_;
  bool retyping_ = false;  // a changed character is on its way to the control
};

}  // namespace vor::calc
