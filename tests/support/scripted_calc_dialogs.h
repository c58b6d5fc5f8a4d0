#pragma once
// The calculator window's dialogs answered by the test: the refusal and fault
// boxes are recorded instead of shown, the journal's save dialog answers with
// the path the test set, and a failed save is recorded.
#include <QMessageBox>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "calculator/window/calc_dialogs.h"

namespace vor::calc::testing {

struct ShownBox {
  QMessageBox::Icon icon;  // Warning for a refusal or a failed save, Critical for a fault
  QString caption;         // empty for a fault: the box itself puts the program title there
  QString text;            // for a fault, the fault's text as the window handed it over
};

class ScriptedCalcDialogs : public CalcDialogs {
 public:
  std::optional<QString> answer;     // the save dialog's answer; nothing: the user cancels
  std::vector<QString> suggestions;  // where each save dialog started
  std::vector<ShownBox> failures;    // failed saves

  // The refusal and fault boxes shown since the last call, in order.
  std::vector<ShownBox> Take() { return std::exchange(boxes_, {}); }
  const std::vector<ShownBox>& Unclaimed() const { return boxes_; }

  std::optional<QString> AskSavePath(QWidget*, const QString& suggested) override {
    suggestions.push_back(suggested);
    return answer;
  }
  void ShowSaveFailure(QWidget*, const QString& caption, const QString& text) override {
    failures.push_back({QMessageBox::Warning, caption, text});
  }
  void ShowRefusal(QWidget*, const QString& caption, const QString& text) override {
    boxes_.push_back({QMessageBox::Warning, caption, text});
  }
  void ShowFault(QWidget*, const QString& faultText) override {
    boxes_.push_back({QMessageBox::Critical, QString(), faultText});
  }

 private:
  std::vector<ShownBox> boxes_;
};

inline QString Describe(const std::vector<ShownBox>& boxes) {
  QStringList parts;
  for (const ShownBox& b : boxes) parts << b.caption + QStringLiteral(": ") + b.text;
  return parts.join(QStringLiteral("; "));
}

}  // namespace vor::calc::testing
