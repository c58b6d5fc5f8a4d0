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
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    QVERIFY(f.Open());
    target = dir->filePath(QStringLiteral("dziennik.txt"));
  }
  void cleanup() {
    QVERIFY2(f.dialogs.Unclaimed().empty(), qPrintable(vor::calc::testing::Describe(f.dialogs.Take())));
    f.Close();
    dir.reset();
  }

  // The journal as shown, the user's own lines and letters included: UTF-8, LF.
  void savesTheJournalAsShown() {
    WriteJournal();
    const QString before = f.Memo()->toPlainText();
    SaveTo(target);
    QCOMPARE(ReadBytes(target), ExpectedBytes());
    QVERIFY(f.dialogs.failures.empty());
    QCOMPARE(f.Memo()->toPlainText(), before);
    QCOMPARE(Entries(dir->path()), QStringList{"dziennik.txt"});
  }

  void cancelWritesNothing() {
    WriteJournal();
    f.dialogs.answer.reset();
    QTest::keyClick(f.Memo(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(f.dialogs.suggestions.size(), std::size_t{1});
    QVERIFY(Entries(dir->path()).isEmpty());
    QVERIFY(f.dialogs.failures.empty());
  }

  // An older, longer file is replaced whole and keeps its permissions.
  void replacesAnExistingFileWhole() {
    QVERIFY(WriteBytes(target, QByteArray(5000, 'x') + "\nstary dziennik\n"));
    QVERIFY(::chmod(QFile::encodeName(target).constData(), 0640) == 0);
    WriteJournal();
    SaveTo(target);
    QCOMPARE(ReadBytes(target), ExpectedBytes());
    QCOMPARE(ModeOf(target) & 07777, mode_t{0640});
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
    const QString victim = dir->filePath(QStringLiteral("ofiara"));
    if (victimExists) QVERIFY(WriteBytes(victim, "nie ruszać\n"));
    QVERIFY(QFile::link(victim, target));
    WriteJournal();
    SaveTo(target);
    QVERIFY(S_ISREG(ModeOf(target)));
    QCOMPARE(ReadBytes(target), ExpectedBytes());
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
    const QString where = dir->filePath(folder);
    if (folder == QStringLiteral("plik")) QVERIFY(WriteBytes(where, "zwykły plik\n"));
    if (folder == QStringLiteral("tylko-do-odczytu")) {
      if (::geteuid() == 0) QSKIP("root may write into any folder");
      QVERIFY(QDir().mkdir(where));
      QVERIFY(QFile::setPermissions(where, QFile::ReadOwner | QFile::ExeOwner));
    }
    WriteJournal();
    const QString before = f.Memo()->toPlainText();
    const QString path = where + QStringLiteral("/dziennik.txt");
    SaveTo(path);
    QCOMPARE(f.dialogs.failures.size(), std::size_t{1});
    const vor::calc::testing::ShownBox& box = f.dialogs.failures[0];
    QCOMPARE(box.caption, QStringLiteral("Vorkulator"));
    QVERIFY2(box.text.contains(path) && box.text.contains(reason), qPrintable(box.text));
    QVERIFY(!QFile::exists(path));
    if (QFileInfo(where).isDir()) QVERIFY(Entries(where).isEmpty());
    QCOMPARE(f.Memo()->toPlainText(), before);
    QFile::setPermissions(where, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }

  // The documents folder's "dziennik.txt" (the home folder's without one),
  // then the name last chosen in this run.
  void suggestsDziennikTxtInTheDocumentsFolder() {
    QTemporaryDir home;
    const ScopedEnv homeEnv("HOME", QFile::encodeName(home.path()).toStdString());
    const ScopedEnv configEnv("XDG_CONFIG_HOME",
                              QFile::encodeName(home.filePath(QStringLiteral(".config"))).toStdString());
    QTest::keyClick(f.Memo(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(QDir(home.path()).mkdir(QStringLiteral("Documents")));
    QTest::keyClick(f.Memo(), Qt::Key_S, Qt::ControlModifier);
    SaveTo(target);
    QTest::keyClick(f.Memo(), Qt::Key_S, Qt::ControlModifier);
    const std::vector<QString> expected = {home.filePath(QStringLiteral("dziennik.txt")),
                                           home.filePath(QStringLiteral("Documents/dziennik.txt")),
                                           home.filePath(QStringLiteral("Documents/dziennik.txt")), target};
    QCOMPARE(f.dialogs.suggestions, expected);
  }

  // The journal's edit menu keeps its usual entries and adds the save.
  void editMenuOffersTheSave() {
    WriteJournal();
    f.dialogs.answer = target;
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
    QWidget* viewport = f.Memo()->viewport();
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10), viewport->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(viewport, &event);
    QVERIFY2(entries.size() > 2, qPrintable(entries.join(QLatin1Char('|'))));
    QVERIFY(entries.last().startsWith(QStringLiteral("Zapisz dziennik…\t")));
    QCOMPARE(ReadBytes(target), ExpectedBytes());
  }

  void saveDialogSettings() {
    const auto dialog = MakeSaveJournalDialog(nullptr, target);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Zapisz dziennik"));
    QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
    QCOMPARE(dialog->nameFilters(), QStringList{QStringLiteral("Pliki tekstowe (*.txt)")});
    QCOMPARE(dialog->defaultSuffix(), QStringLiteral("txt"));
    QVERIFY(!dialog->testOption(QFileDialog::DontConfirmOverwrite));
    QCOMPARE(dialog->selectedFiles(), QStringList{target});
  }

 private:
  // An operation's lines, then the user's own: a heading typed above them, and
  // a last line with a line break inside its paragraph (Shift+Enter).
  void WriteJournal() {
    f.X()->setText(QStringLiteral("2"));
    QTest::mouseClick(f.Find("Sqrt_Btn"), Qt::LeftButton);
    f.Memo()->setFocus();
    QTest::keyClick(f.Memo(), Qt::Key_Home, Qt::ControlModifier);
    Type(f.Memo(), QStringLiteral("Obliczenia: żółć"));
    QTest::keyClick(f.Memo(), Qt::Key_Return);
    QTest::keyClick(f.Memo(), Qt::Key_End, Qt::ControlModifier);
    Type(f.Memo(), QStringLiteral("koniec ą"));
    QTest::keyClick(f.Memo(), Qt::Key_Return, Qt::ShiftModifier);
    Type(f.Memo(), QStringLiteral("Ę"));
  }

  static QByteArray ExpectedBytes() {
    return QStringLiteral("Obliczenia: żółć\nx=2\nsqrt(x)=1.414213562373 --> x\nkoniec ą\nĘ").toUtf8();
  }

  void SaveTo(const QString& path) {
    f.dialogs.answer = path;
    QTest::keyClick(FormFixture::Focused(), Qt::Key_S, Qt::ControlModifier);
  }

  FormFixture f;
  std::unique_ptr<QTemporaryDir> dir;
  QString target;
};

QTEST_MAIN(JournalSaveTest)
#include "journal_save_test.moc"
