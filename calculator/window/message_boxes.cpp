#include "message_boxes.h"

#include <QMessageBox>

#include "program_title.h"

namespace calc {

namespace {

void ShowModalBox(QWidget* parent, QMessageBox::Icon icon, const QString& caption, const QString& text) {
  QMessageBox box(icon, caption, text, QMessageBox::Ok, parent);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

}  // namespace

void ShowRefusalBox(QWidget* parent, const QString& caption, const QString& text) {
  ShowModalBox(parent, QMessageBox::Warning, caption, text);
}

void ShowFaultBox(QWidget* parent, const QString& faultText) {
  ShowModalBox(parent, QMessageBox::Critical, desktop::ProgramTitle(),
               faultText + QLatin1Char('.'));
}

}  // namespace calc
