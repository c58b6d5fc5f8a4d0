#include "message_boxes.h"

#include "message_box.h"
#include "program_title.h"

namespace calc {

void ShowRefusalBox(QWidget* parent, const QString& caption, const QString& text) {
  desktop::ShowMessageBox(parent, QMessageBox::Warning, caption, text);
}

void ShowFaultBox(QWidget* parent, const QString& faultText) {
  desktop::ShowMessageBox(parent, QMessageBox::Critical, desktop::ProgramTitle(), faultText + QLatin1Char('.'));
}

}  // namespace calc
