#pragma once
// The programs' message box: an icon, a caption, a text and one OK button,
// application modal; it returns once the user has closed it.
#include <QMessageBox>
#include <QString>

class QWidget;

namespace vor::desktop {

void ShowMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& caption, const QString& text);

}  // namespace vor::desktop
