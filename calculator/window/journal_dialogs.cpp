#include "journal_dialogs.h"

#include <QMessageBox>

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
  const auto dialog = MakeSaveJournalDialog(parent, suggested);
  if (dialog->exec() != QDialog::Accepted) return std::nullopt;
  const QStringList files = dialog->selectedFiles();
  if (files.isEmpty()) return std::nullopt;
  return files.first();
}

void QtJournalDialogs::ShowSaveFailure(QWidget* parent, const QString& caption, const QString& text) {
  QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::Ok, parent);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

}  // namespace calc
