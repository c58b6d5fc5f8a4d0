/*
 * Opens the viewer's real modal dialogs: the open-report file dialog through the shared
 * file-dialog runner, the font choice dialog, and error and warning message boxes that differ only
 * in their icon.
 */
#include "viewer/window/viewer_dialogs.h"

#include "common/desktop/message_box.h"
#include "common/desktop/run_file_dialog.h"
#include "viewer/window/font_choice_dialog.h"
#include "viewer/window/open_report_dialog.h"

namespace vor::viewer {

std::optional<QString> QtViewerDialogs::AskReportFile(QWidget* parent, const QString& startFolder) {
  return vor::desktop::RunFileDialog(*MakeOpenReportDialog(parent, startFolder));
}

std::optional<QFont> QtViewerDialogs::AskFont(QWidget* parent, const QFont& start) {
  FontChoiceDialog dialog(start, parent);
  // Any result but Accepted, such as closing the dialog, counts as cancelled and yields nothing.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.SelectedFont();
}

void QtViewerDialogs::ShowErrorBox(QWidget* parent, const QString& caption, const QString& text) {
  vor::desktop::ShowMessageBox(parent, QMessageBox::Critical, caption, text);
}

void QtViewerDialogs::ShowWarningBox(QWidget* parent, const QString& caption, const QString& text) {
  vor::desktop::ShowMessageBox(parent, QMessageBox::Warning, caption, text);
}

}  // namespace vor::viewer
