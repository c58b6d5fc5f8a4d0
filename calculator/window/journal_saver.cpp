/*
 * Turns the journal document into UTF-8 bytes with LF line ends and writes them to a path the user
 * picks. Save asks the dialogs object for that path, starting at this run's last choice or a
 * default file in the Documents or home folder. It remembers the answer before writing and reports
 * any write failure through the same dialogs object.
 */
#include "calculator/window/journal_saver.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextDocument>

#include "calculator/window/message_boxes.h"
#include "calculator/window/write_journal_file.h"
#include "common/desktop/program_title.h"

namespace vor::calc {

// Block by block rather than toPlainText(), which turns no-break spaces into
// blanks; a line break inside a paragraph (Shift+Enter) is a line end too.
std::string JournalFileBytes(const QTextDocument& journal) {
  QString text;
  for (QTextBlock block = journal.begin(); block.isValid(); block = block.next()) {
    // A break goes only between blocks, so three blocks give two LFs and no trailing one.
    if (block != journal.begin()) text += QLatin1Char('\n');
    text += block.text();
  }
  text.replace(QChar::LineSeparator, QLatin1Char('\n'));
  return text.toUtf8().toStdString();
}

QString JournalSaver::SuggestedPath() const {
  if (!lastPath_.isEmpty()) return lastPath_;
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // An unknown or missing Documents folder falls back to the home directory.
  if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
  return QDir(folder).filePath(kSaveJournalName);
}

void JournalSaver::Save(QWidget* parent, const QTextDocument& journal) {
  const std::optional<QString> path = dialogs_.AskSavePath(parent, SuggestedPath());
  if (!path) return;
  // Kept even when the write then fails, so the next dialog reopens at that path.
  lastPath_ = *path;
  const std::optional<std::string> failure =
      WriteJournalFile(QFile::encodeName(*path).toStdString(), JournalFileBytes(journal));
  if (!failure) return;
  const QString text = QStringLiteral("Nie udało się zapisać dziennika w pliku\n%1\n\nPowód: %2.")
                           .arg(QDir::toNativeSeparators(*path), QString::fromStdString(*failure));
  dialogs_.ShowSaveFailure(parent, vor::desktop::ProgramTitle(), text);
}

}  // namespace vor::calc
