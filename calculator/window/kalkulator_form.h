#pragma once
// The calculator window: its controls (the buttons as calculator_buttons.h
// declares them), the routing of clicks to the engine, and the keyboard rules
// applied ahead of whichever control has the focus.
#include <QWidget>
#include <string>
#include <vector>

#include "button_handlers.h"
#include "calc_window.h"
#include "calculator.h"
#include "journal_dialogs.h"
#include "journal_saver.h"
#include "key_translation.h"
#include "keyboard_rules.h"

class QAbstractButton;
class QButtonGroup;
class QFrame;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace calc {

class MnemonicLabel;

class TKalkulator_Form : public QWidget, public CalcWindow, public KeyboardActions {
  Q_OBJECT

 public:
  // `dialogs` opens the journal's save dialog and failure box; it outlives the window.
  explicit TKalkulator_Form(JournalDialogs& dialogs, QWidget* parent = nullptr);

  // The engine's view of the window.
  std::string RegisterText(Register r) const override;
  void SetRegisterText(Register r, const std::string& text) override;
  void FocusRegister(Register r) override;
  void SetRegisterColour(Register r, TextColour colour) override;
  void AppendJournalLine(const std::string& line) override;
  int AngleMeasureIndex() const override;
  void ShowWarningBox(const std::string& caption, const std::string& text) override;

  bool ActiveIsX() const { return calc_.ActiveIsX; }
  bool NumpadPending() const { return keyboard_.NumpadPending; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Accelerator {
    int key;  // Qt::Key_A .. Qt::Key_Z
    QWidget* target;
  };

  // What the keypad keys, Escape and Tab do.
  void MultiplyOperands() override;
  void AddOperands() override;
  void SubtractOperands() override;
  void DivideOperands() override;
  void CloseWindow() override;
  void FocusRegisterY() override;

  // The register fields' own events.
  void X_PanelClick();
  void X_PanelKeyDown();
  void Y_PanelClick();
  void Y_PanelKeyDown();

  void CreateControls();
  void SetHint(QWidget* control, const QString& hint);
  void CreateButtons();
  void SetTabOrder();
  void WatchKeyboardAndMouse();

  QLineEdit* Field(Register r) const;
  void FocusField(QLineEdit* field);
  // Runs a button's handler; an arithmetic fault that ends it is shown, and the program goes on.
  void Click(ClickHandler handler);
  void ShowFault(const char* faultText);

  bool OverrideShortcut(QKeyEvent& event) const;
  bool HandleKeyPress(QWidget* control, QKeyEvent& event);
  bool HandleCharacter(QWidget* control, QKeyEvent& event);
  bool HandleKeyRelease(QKeyEvent& event);
  QWidget* AcceleratorTarget(const QWidget* control, const QKeyEvent& event) const;
  void Activate(QWidget* target);
  void SelectOtherAngle();
  void ShowJournalMenu(const QPoint& at);
  void SaveJournal();
  void Retype(QWidget* control, const QKeyEvent& event, const QString& text);

  // Controls, owned by the window.
  QFrame* Bevel1 = nullptr;
  QFrame* Bevel2 = nullptr;
  QLineEdit* X_Panel = nullptr;
  QLineEdit* Y_Panel = nullptr;
  QPlainTextEdit* Memo = nullptr;
  QGroupBox* RadDeg = nullptr;
  MnemonicLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QButtonGroup* angleOptions_ = nullptr;

  Calculator calc_{*this};
  KeyboardState keyboard_;
  KeyPairing keyPairing_;
  std::vector<Accelerator> accelerators_;
  JournalSaver journalSaver_;
  bool retyping_ = false;  // a changed character is on its way to the control
};

}  // namespace calc
