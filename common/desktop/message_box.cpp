/*
 * exec() runs its own event loop, so the call returns only after the user closes the box.
 */
#include "common/desktop/message_box.h"

namespace vor::desktop {

void ShowMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& caption, const QString& text) {
  QMessageBox box(icon, caption, text, QMessageBox::Ok, parent);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

}  // namespace vor::desktop
