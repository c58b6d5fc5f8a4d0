/*
 * Builds the journal's save dialog and runs it modally, and reports a failed save through the
 * shared desktop message box; each request makes a fresh dialog.
 */
#include "calculator/window/journal_dialogs.h"

#include "common/desktop/message_box.h"
#include "common/desktop/run_file_dialog.h"

namespace vor::calc {

std::unique_ptr<QFileDialog> MakeSaveJournalDialog(QWidget* parent, const QString& suggested) {
  auto dialog = std::make_unique<QFileDialog>(parent, kSaveJournalTitle);
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setFileMode(QFileDialog::AnyFile);
  dialog->setNameFilter(kSaveJournalFilter);
  // A name typed without a suffix gets one: "wyniki" is saved as "wyniki.txt".
  dialog->setDefaultSuffix(QStringLiteral("txt"));
  dialog->selectFile(suggested);
  return dialog;
}

std::optional<QString> QtJournalDialogs::AskSavePath(QWidget* parent, const QString& suggested) {
  // The dialog lives only for this call, and the unique_ptr frees it once RunFileDialog returns.
  return vor::desktop::RunFileDialog(*MakeSaveJournalDialog(parent, suggested));
}

void QtJournalDialogs::ShowSaveFailure(QWidget* parent, const QString& caption, const QString& text) {
  vor::desktop::ShowMessageBox(parent, QMessageBox::Warning, caption, text);
}

}  // namespace vor::calc
