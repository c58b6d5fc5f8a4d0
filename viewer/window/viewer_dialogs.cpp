#include "viewer_dialogs.h"

#include "font_choice_dialog.h"
#include "message_box.h"
#include "open_report_dialog.h"
#include "run_file_dialog.h"

namespace viewer {

std::optional<QString> QtViewerDialogs::AskReportFile(QWidget* parent, const QString& startFolder) {
  return desktop::RunFileDialog(*MakeOpenReportDialog(parent, startFolder));
}

std::optional<QFont> QtViewerDialogs::AskFont(QWidget* parent, const QFont& start) {
  FontChoiceDialog dialog(start, parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.selectedFont();
}

void QtViewerDialogs::ShowErrorBox(QWidget* parent, const QString& caption, const QString& text) {
  desktop::ShowMessageBox(parent, QMessageBox::Critical, caption, text);
}

void QtViewerDialogs::ShowWarningBox(QWidget* parent, const QString& caption, const QString& text) {
  desktop::ShowMessageBox(parent, QMessageBox::Warning, caption, text);
}

}  // namespace viewer
