#include "journal_dialogs.h"

#include "message_box.h"
#include "run_file_dialog.h"

namespace calc {

std::unique_ptr<QFileDialog> MakeSaveJournalDialog(QWidget* parent, const QString& suggested) {
  auto dialog = std::make_unique<QFileDialog>(parent, kSaveJournalTitle);
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setFileMode(QFileDialog::AnyFile);
  dialog->setNameFilter(kSaveJournalFilter);
  dialog->setDefaultSuffix(QStringLiteral("txt"));
  dialog->selectFile(suggested);
  return dialog;
}

std::optional<QString> QtJournalDialogs::AskSavePath(QWidget* parent, const QString& suggested) {
  return desktop::RunFileDialog(*MakeSaveJournalDialog(parent, suggested));
}

void QtJournalDialogs::ShowSaveFailure(QWidget* parent, const QString& caption, const QString& text) {
  desktop::ShowMessageBox(parent, QMessageBox::Warning, caption, text);
}

}  // namespace calc
