#pragma once
// The calculator window: its controls (the buttons as calculator_buttons.h
// declares them), the routing of clicks to the engine, and what its keys do
// for the key router that sees them ahead of whichever control has the focus.
#include <QWidget>
#include <string>

#include "calculator/calc_window.h"
#include "calculator/calculator.h"
#include "calculator/window/button_handlers.h"
#include "calculator/window/calc_dialogs.h"
#include "calculator/window/journal_saver.h"
#include "calculator/window/key_router.h"

class QButtonGroup;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace vor::calc {

class MnemonicLabel;

class TKalkulator_Form : public QWidget, public CalcWindow, public KeyRoutedWindow {
  Q_OBJECT

 public:
  // `dialogs` opens the window's message boxes and the journal's save dialog; it outlives the window.
  explicit TKalkulator_Form(CalcDialogs& dialogs, QWidget* parent = nullptr);

  // The engine's view of the window.
  std::string RegisterText(Register r) const override;
  void SetRegisterText(Register r, const std::string& text) override;
  void FocusRegister(Register r) override;
  void SetRegisterColour(Register r, TextColour colour) override;
  void AppendJournalLine(const std::string& line) override;
  int AngleMeasureIndex() const override;
  void ShowWarningBox(const std::string& caption, const std::string& text) override;

  bool ActiveIsX() const { return calc_.ActiveIsX; }
  bool NumpadPending() const { return keyRouter_->NumpadPending(); }

 protected:
  // Clicks into the register fields.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // What the keypad keys, Escape and Tab do.
  void MultiplyOperands() override;
  void AddOperands() override;
  void SubtractOperands() override;
  void DivideOperands() override;
  void CloseWindow() override;
  void FocusRegisterY() override;
  // What the key router leaves to the window.
  void ControlKeyDown(const QWidget* control) override;
  void SaveJournal() override;

  // The register fields' own events.
  void X_PanelClick();
  void X_PanelKeyDown();
  void Y_PanelClick();
  void Y_PanelKeyDown();
  void X_PanelEdited();
  void Y_PanelEdited();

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
  void ShowJournalMenu(const QPoint& at);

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
  KeyRouter* keyRouter_ = nullptr;  // owned by the window

  Calculator calc_{*this};
  CalcDialogs& dialogs_;
  JournalSaver journalSaver_;
};

}  // namespace vor::calc
