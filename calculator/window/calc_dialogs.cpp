/*
 * The real dialogs. The save dialog and the save-failure box are forwarded to the owned
 * QtJournalDialogs, and refusals and faults go to the message-box helpers.
 */
#include "calculator/window/calc_dialogs.h"

#include "calculator/window/message_boxes.h"

namespace vor::calc {

std::optional<QString> QtCalcDialogs::AskSavePath(QWidget* parent, const QString& suggested) {
  return journal_.AskSavePath(parent, suggested);
}

void QtCalcDialogs::ShowSaveFailure(QWidget* parent, const QString& caption, const QString& text) {
  journal_.ShowSaveFailure(parent, caption, text);
}

void QtCalcDialogs::ShowRefusal(QWidget* parent, const QString& caption, const QString& text) {
  ShowRefusalBox(parent, caption, text);
}

void QtCalcDialogs::ShowFault(QWidget* parent, const QString& faultText) { ShowFaultBox(parent, faultText); }

}  // namespace vor::calc
