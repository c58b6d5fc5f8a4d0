// Saving the journal on request: the file's bytes, the suggested name, the
// edit menu's entry, replacing a file, links planted at the name, and the
// failures that must leave no file and the journal as it was.
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "calculator/window/journal_dialogs.h"
#include "tests/calc_window/form_fixture.h"
#include "tests/support/scoped_env.h"

using namespace vor::calc;
using vor::calc::testing::FormFixture;
using vor::viewer::testing::ScopedEnv;

namespace {

// Everything in a folder, hidden temporary files included.
QStringList Entries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QByteArray("(unreadable)");
  return file.readAll();
}

bool WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The file's type and permission bits, of a link itself rather than its target; 0 when missing.
mode_t ModeOf(const QString& path) {
  struct stat st {};
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode : 0;
}

// Types text as key presses that carry it (QTest::keyClicks cannot type ż or ą).
void Type(QWidget* control, const QString& text) {
  for (const QChar c : text) {
    const auto key = Qt::Key(c.toUpper().unicode());
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
    QApplication::sendEvent(control, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
    QApplication::sendEvent(control, &release);
  }
}

}  // namespace

class JournalSaveTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { FormFixture::PrepareApplication(); }
  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    QVERIFY(f_.Open());
    target_ = dir_->filePath(QStringLiteral("dziennik.txt"));
  }
  void cleanup() {
    QVERIFY2(f_.dialogs.Unclaimed().empty(), qPrintable(vor::calc::testing::Describe(f_.dialogs.Take())));
    f_.Close();
    dir_.reset();
  }

  // The journal as shown, the user's own lines and letters included: UTF-8, LF.
  void savesTheJournalAsShown() {
    WriteJournal();
    const QString before = f_.Memo()->toPlainText();
    SaveTo(target_);
    QCOMPARE(ReadBytes(target_), ExpectedBytes());
    QVERIFY(f_.dialogs.failures.empty());
    QCOMPARE(f_.Memo()->toPlainText(), before);
    QCOMPARE(Entries(dir_->path()), QStringList{"dziennik.txt"});
  }

  void cancelWritesNothing() {
    WriteJournal();
    f_.dialogs.answer.reset();
    QTest::keyClick(f_.Memo(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(f_.dialogs.suggestions.size(), std::size_t{1});
    QVERIFY(Entries(dir_->path()).isEmpty());
    QVERIFY(f_.dialogs.failures.empty());
  }

  // An older, longer file is replaced whole and keeps its permissions.
  void replacesAnExistingFileWhole() {
    QVERIFY(WriteBytes(target_, QByteArray(5000, 'x') + "\nstary dziennik\n"));
    QVERIFY(::chmod(QFile::encodeName(target_).constData(), 0640) == 0);
    WriteJournal();
    SaveTo(target_);
    QCOMPARE(ReadBytes(target_), ExpectedBytes());
    QCOMPARE(ModeOf(target_) & 07777, mode_t{0640});
  }

  // A link someone planted at the chosen name is replaced by the file; what
  // it points at is neither written nor created.
  void plantedLinkIsReplacedNotFollowed_data() {
    QTest::addColumn<bool>("victimExists");
    QTest::newRow("link to an existing file") << true;
    QTest::newRow("dangling link") << false;
  }

  void plantedLinkIsReplacedNotFollowed() {
    QFETCH(bool, victimExists);
    const QString victim = dir_->filePath(QStringLiteral("ofiara"));
    if (victimExists) QVERIFY(WriteBytes(victim, "nie ruszać\n"));
    QVERIFY(QFile::link(victim, target_));
    WriteJournal();
    SaveTo(target_);
    QVERIFY(S_ISREG(ModeOf(target_)));
    QCOMPARE(ReadBytes(target_), ExpectedBytes());
    QCOMPARE(QFile::exists(victim), victimExists);
    if (victimExists) QCOMPARE(ReadBytes(victim), QByteArray("nie ruszać\n"));
  }

  // A save that fails says where and why, writes nothing and leaves the journal.
  void failureIsReportedAndWritesNothing_data() {
    QTest::addColumn<QString>("folder");  // relative to the test's folder
    QTest::addColumn<QString>("reason");
    QTest::newRow("folder is a regular file") << "plik"
                                              << "część ścieżki nie jest katalogiem";
    QTest::newRow("no such folder") << "brak"
                                    << "nie ma takiego katalogu";
    QTest::newRow("read-only folder") << "tylko-do-odczytu"
                                      << "brak uprawnień";
  }

  void failureIsReportedAndWritesNothing() {
    QFETCH(QString, folder);
    QFETCH(QString, reason);
    const QString where = dir_->filePath(folder);
    if (folder == QStringLiteral("plik")) QVERIFY(WriteBytes(where, "zwykły plik\n"));
    if (folder == QStringLiteral("tylko-do-odczytu")) {
      if (::geteuid() == 0) QSKIP("root may write into any folder");
      QVERIFY(QDir().mkdir(where));
      QVERIFY(QFile::setPermissions(where, QFile::ReadOwner | QFile::ExeOwner));
    }
    WriteJournal();
    const QString before = f_.Memo()->toPlainText();
    const QString path = where + QStringLiteral("/dziennik.txt");
    SaveTo(path);
    QCOMPARE(f_.dialogs.failures.size(), std::size_t{1});
    const vor::calc::testing::ShownBox& box = f_.dialogs.failures[0];
    QCOMPARE(box.caption, QStringLiteral("Vorkulator"));
    QVERIFY2(box.text.contains(path) && box.text.contains(reason), qPrintable(box.text));
    QVERIFY(!QFile::exists(path));
    if (QFileInfo(where).isDir()) QVERIFY(Entries(where).isEmpty());
    QCOMPARE(f_.Memo()->toPlainText(), before);
    QFile::setPermissions(where, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }

  // The documents folder's "dziennik.txt" (the home folder's without one),
  // then the name last chosen in this run.
  void suggestsDziennikTxtInTheDocumentsFolder() {
    QTemporaryDir home;
    const ScopedEnv homeEnv("HOME", QFile::encodeName(home.path()).toStdString());
    const ScopedEnv configEnv("XDG_CONFIG_HOME",
                              QFile::encodeName(home.filePath(QStringLiteral(".config"))).toStdString());
    QTest::keyClick(f_.Memo(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(QDir(home.path()).mkdir(QStringLiteral("Documents")));
    QTest::keyClick(f_.Memo(), Qt::Key_S, Qt::ControlModifier);
    SaveTo(target_);
    QTest::keyClick(f_.Memo(), Qt::Key_S, Qt::ControlModifier);
    const std::vector<QString> expected = {home.filePath(QStringLiteral("dziennik.txt")),
                                           home.filePath(QStringLiteral("Documents/dziennik.txt")),
                                           home.filePath(QStringLiteral("Documents/dziennik.txt")), target_};
    QCOMPARE(f_.dialogs.suggestions, expected);
  }

  // The journal's edit menu keeps its usual entries and adds the save.
  void editMenuOffersTheSave() {
    WriteJournal();
    f_.dialogs.answer = target_;
    QStringList entries;
    QTimer::singleShot(0, this, [&entries] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (menu == nullptr) return;
      QAction* save = nullptr;
      for (QAction* a : menu->actions()) {
        entries << a->text();
        if (a->text().startsWith(QStringLiteral("Zapisz dziennik…"))) save = a;
      }
      if (save != nullptr) menu->setActiveAction(save);
      QTest::keyClick(menu, Qt::Key_Return);
    });
    QWidget* viewport = f_.Memo()->viewport();
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10), viewport->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(viewport, &event);
    QVERIFY2(entries.size() > 2, qPrintable(entries.join(QLatin1Char('|'))));
    QVERIFY(entries.last().startsWith(QStringLiteral("Zapisz dziennik…\t")));
    QCOMPARE(ReadBytes(target_), ExpectedBytes());
  }

  void saveDialogSettings() {
    const auto dialog = MakeSaveJournalDialog(nullptr, target_);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Zapisz dziennik"));
    QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
    QCOMPARE(dialog->nameFilters(), QStringList{QStringLiteral("Pliki tekstowe (*.txt)")});
    QCOMPARE(dialog->defaultSuffix(), QStringLiteral("txt"));
    QVERIFY(!dialog->testOption(QFileDialog::DontConfirmOverwrite));
    QCOMPARE(dialog->selectedFiles(), QStringList{target_});
  }

 private:
  // An operation's lines, then the user's own: a heading typed above them, and
  // a last line with a line break inside its paragraph (Shift+Enter).
  void WriteJournal() {
    f_.X()->setText(QStringLiteral("2"));
    QTest::mouseClick(f_.Find("Sqrt_Btn"), Qt::LeftButton);
    f_.Memo()->setFocus();
    QTest::keyClick(f_.Memo(), Qt::Key_Home, Qt::ControlModifier);
    Type(f_.Memo(), QStringLiteral("Obliczenia: żółć"));
    QTest::keyClick(f_.Memo(), Qt::Key_Return);
    QTest::keyClick(f_.Memo(), Qt::Key_End, Qt::ControlModifier);
    Type(f_.Memo(), QStringLiteral("koniec ą"));
    QTest::keyClick(f_.Memo(), Qt::Key_Return, Qt::ShiftModifier);
    Type(f_.Memo(), QStringLiteral("Ę"));
  }

  static QByteArray ExpectedBytes() {
    return QStringLiteral("Obliczenia: żółć\nx=2\nsqrt(x)=1.414213562373 --> x\nkoniec ą\nĘ").toUtf8();
  }

  void SaveTo(const QString& path) {
    f_.dialogs.answer = path;
    QTest::keyClick(FormFixture::Focused(), Qt::Key_S, Qt::ControlModifier);
  }

  FormFixture f_;
  std::unique_ptr<QTemporaryDir> dir_;
  QString target_;
};

QTEST_MAIN(JournalSaveTest)
#include "journal_save_test.moc"
