/*
 * Both boxes go through the shared application-modal message box; the fault box takes the program
 * title as caption and ends the fault text with a full stop.
 */
#include "calculator/window/message_boxes.h"

#include "common/desktop/message_box.h"
#include "common/desktop/program_title.h"

namespace vor::calc {

void ShowRefusalBox(QWidget* parent, const QString& caption, const QString& text) {
  vor::desktop::ShowMessageBox(parent, QMessageBox::Warning, caption, text);
}

void ShowFaultBox(QWidget* parent, const QString& faultText) {
  vor::desktop::ShowMessageBox(parent, QMessageBox::Critical, vor::desktop::ProgramTitle(),
                               faultText + QLatin1Char('.'));
}

}  // namespace vor::calc
