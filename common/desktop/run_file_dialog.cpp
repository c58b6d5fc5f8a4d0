/*
 * Runs a file dialog the caller has set up, modally, and returns its first selected file if there
 * is one.
 */
#include "common/desktop/run_file_dialog.h"

#include <QFileDialog>
#include <QStringList>

namespace vor::desktop {

std::optional<QString> RunFileDialog(QFileDialog& dialog) {
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList files = dialog.selectedFiles();
  // A dialog that was accepted can still report no selection, and that counts as no answer.
  if (files.isEmpty()) return std::nullopt;
  return files.first();
}

}  // namespace vor::desktop
