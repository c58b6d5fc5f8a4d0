#pragma once
// Everything modal that saving the journal opens: the save dialog and the box
// for a failed save. The window asks this object, so tests can answer in place
// of a user.
#include <QFileDialog>
#include <QString>
#include <memory>
#include <optional>

class QWidget;

namespace vor::calc {

inline const QString kSaveJournalTitle = QStringLiteral("Zapisz dziennik");
inline const QString kSaveJournalFilter = QStringLiteral("Pliki tekstowe (*.txt)");
inline const QString kSaveJournalName = QStringLiteral("dziennik.txt");

class JournalDialogs {
 public:
  virtual ~JournalDialogs() = default;

  // The path the user chose, or nothing when cancelled; the dialog starts at `suggested`.
  virtual std::optional<QString> AskSavePath(QWidget* parent, const QString& suggested) = 0;

  // A failed save: warning icon, one OK button; returns once closed.
  virtual void ShowSaveFailure(QWidget* parent, const QString& caption, const QString& text) = 0;
};

// The real ones, made when first needed and shown modally.
class QtJournalDialogs : public JournalDialogs {
 public:
  std::optional<QString> AskSavePath(QWidget* parent, const QString& suggested) override;
  void ShowSaveFailure(QWidget* parent, const QString& caption, const QString& text) override;
};

// Qt's own dialog (not the desktop's), so that its texts follow the program's
// Polish translation; it asks before replacing an existing file.
std::unique_ptr<QFileDialog> MakeSaveJournalDialog(QWidget* parent, const QString& suggested);

}  // namespace vor::calc
