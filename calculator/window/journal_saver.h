#pragma once
// Saves the journal, on the user's request only, to a text file the user names:
// the text exactly as shown, in UTF-8 with LF line ends. A failure is reported
// in a box; the journal is never changed.
#include <QString>
#include <string>

#include "calculator/window/journal_dialogs.h"

class QTextDocument;
class QWidget;

namespace vor::calc {

class JournalSaver {
 public:
  explicit JournalSaver(JournalDialogs& dialogs) : dialogs_(dialogs) {}

  void Save(QWidget* parent, const QTextDocument& journal);

 private:
  QString SuggestedPath() const;

  JournalDialogs& dialogs_;
  QString lastPath_;  // this run's last choice; nothing outlives the program
};

// The journal's text as the file holds it: its lines joined by LF, in UTF-8.
std::string JournalFileBytes(const QTextDocument& journal);

}  // namespace vor::calc
