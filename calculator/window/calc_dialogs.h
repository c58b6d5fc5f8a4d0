#pragma once
// Everything modal the calculator window opens: the box of a refused operand or
// operation, the box of an arithmetic fault, and the journal's save dialog and
// failure box. The window asks this object, so tests can answer in place of a user.
#include <QString>
#include <optional>

#include "calculator/window/journal_dialogs.h"

class QWidget;

namespace vor::calc {

class CalcDialogs : public JournalDialogs {
 public:
  // Exclamation icon, one OK button; returns once closed.
  virtual void ShowRefusal(QWidget* parent, const QString& caption, const QString& text) = 0;

  // Stop icon, one OK button, the program title as caption and the fault's text
  // with a full stop; returns once closed.
  virtual void ShowFault(QWidget* parent, const QString& faultText) = 0;
};

// The real ones, shown modally to the whole application.
class QtCalcDialogs : public CalcDialogs {
 public:
  std::optional<QString> AskSavePath(QWidget* parent, const QString& suggested) override;
  void ShowSaveFailure(QWidget* parent, const QString& caption, const QString& text) override;
  void ShowRefusal(QWidget* parent, const QString& caption, const QString& text) override;
  void ShowFault(QWidget* parent, const QString& faultText) override;

 private:
  QtJournalDialogs journal_;
};

}  // namespace vor::calc
