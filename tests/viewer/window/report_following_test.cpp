// The viewer window following its report while the solver writes it: real
// files in a scratch folder and real change notifications, the follower's
// timer on the test's own clock. The user's place (the top line, the caret
// and selection, the end) must survive every reload.
#include <sys/file.h>

#include <QApplication>
#include <QDialog>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "tests/viewer/report/manual_follow_timing.h"
#include "viewer/settings/viewer_settings.h"
#include "viewer/window/raport_form.h"
#include "viewer/window/viewer_dialogs.h"

using namespace std::chrono_literals;
using vor::viewer::ReportFollower;
using vor::viewer::TRaport_Form;

namespace {

constexpr int kNotificationWait = 10000;  // ms; only how long a notification may take to arrive

// Answers the open dialog with the paths given, cancels it once they are used
// up and every other dialog; counts the warning boxes.
class CancellingDialogs : public vor::viewer::ViewerDialogs {
 public:
  int warnings = 0;
  std::deque<QString> chosen;
  std::optional<QString> AskReportFile(QWidget*, const QString&) override {
    if (chosen.empty()) return std::nullopt;
    const QString path = chosen.front();
    chosen.pop_front();
    return path;
  }
  std::optional<QFont> AskFont(QWidget*, const QFont&) override { return std::nullopt; }
  void ShowErrorBox(QWidget*, const QString&, const QString&) override {}
  void ShowWarningBox(QWidget*, const QString&, const QString&) override { ++warnings; }
};

// A report of `lines` body lines "wiersz 1" ... after the solver's 14 header lines.
QByteArray Report(int lines, const QByteArray& prefix = "wiersz ") {
  QByteArray report;
  for (int i = 1; i <= 14; ++i) report += "naglowek\r\n";
  for (int i = 1; i <= lines; ++i) report += prefix + QByteArray::number(i) + "\r\n";
  return report;
}

QByteArray Lines(int from, int to) {
  QByteArray lines;
  for (int i = from; i <= to; ++i) lines += "wiersz " + QByteArray::number(i) + "\r\n";
  return lines;
}

void Write(const QString& path, const QByteArray& bytes, QIODevice::OpenMode mode = QIODevice::Truncate) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly | mode));
  QCOMPARE(file.write(bytes), bytes.size());
}

// The memo line at the top of the view.
QString LineText(const TRaport_Form& form, std::size_t line) {
  const std::string bytes = form.Memo1->Text().Line(line);
  return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

QString TopLine(const TRaport_Form& form) { return LineText(form, form.Memo1->TopLine()); }

}  // namespace

class ReportFollowingTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QTemporaryDir> dir_;
  CancellingDialogs dialogs_;
  vor::viewer_test::ManualFollowTiming timing_;
  std::unique_ptr<TRaport_Form> form_;

  QString ReportPath() const { return dir_->filePath(QStringLiteral("zadanie.rpt")); }

  vor::viewer::ViewerFileWork Files() {
    const std::string exeDir = QFile::encodeName(dir_->path()).toStdString() + '/';
    const auto atProgram = [exeDir](vor::viewer::ViewerState& state) { state.ExeDir = exeDir; };
    return {atProgram, atProgram, [](vor::viewer::ViewerState&) {}};
  }

  // The window on zadanie.vor, started, with the follower on the test's clock.
  void Start() {
    form_ = std::make_unique<TRaport_Form>(QFile::encodeName(dir_->filePath("zadanie.vor")).toStdString(), dialogs_,
                                           Files());
    form_->resize(600, 300);
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    QTRY_VERIFY(form_->StartupDone() && !form_->Memo1->PlainText().isEmpty());
    timing_ = {};
    timing_.Install(form_->Follower());
  }

  // Waits for the notification of a change, then lets its reload come due.
  bool ChangeSeenAndReloaded() {
    const int before = form_->Follower().Reloads();
    if (!QTest::qWaitFor([&] { return form_->Follower().Pending(); }, kNotificationWait)) return false;
    timing_.Advance(ReportFollower::kMinimumGap);
    return form_->Follower().Reloads() == before + 1;
  }

  QString LastLine() const { return LineText(*form_, form_->Memo1->Text().LineCount() - 1); }

  struct UserPlace {
    QString top;       // the line at the top of the view
    std::size_t from;  // where the selection starts
    QString selected;
  };
  // Scrolls memo line `topBlock` to the top and selects `length` characters
  // from the start of line `selectedBlock`, as a user reading the report would.
  UserPlace PutUserAt(int topBlock, std::size_t selectedBlock, std::size_t length) {
    const std::size_t from = form_->Memo1->Text().LineStart(selectedBlock);
    form_->Memo1->SetSelection(from, from + length);
    form_->Memo1->verticalScrollBar()->setValue(topBlock);  // the report's lines are one row each
    return {TopLine(*form_), from, form_->Memo1->SelectedText()};
  }

 private slots:
  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    dialogs_ = {};
    Write(ReportPath(), Report(300));
  }
  void cleanup() { form_.reset(); }

  void rewrittenInPlaceKeepsTheTopLine_data() {
    QTest::addColumn<QByteArray>("changedLine");
    QTest::addColumn<bool>("selectionKept");
    QTest::newRow("changed below the selection") << QByteArray("wiersz 250") << true;
    QTest::newRow("changed above the selection") << QByteArray("wiersz 5") << false;
  }

  void rewrittenInPlaceKeepsTheTopLine() {
    QFETCH(QByteArray, changedLine);
    QFETCH(bool, selectionKept);
    Start();
    const UserPlace user = PutUserAt(100, 110, 20);
    QByteArray changed = Report(300);
    changed.replace(changedLine + "\r\n", "wiersz zmieniony\r\n");
    Write(ReportPath(), changed);
    QVERIFY(ChangeSeenAndReloaded());
    QVERIFY(form_->Memo1->PlainText().contains(QStringLiteral("wiersz zmieniony")));
    QCOMPARE(TopLine(*form_), user.top);  // the same line number stays at the top
    if (selectionKept) {
      QCOMPARE(form_->Memo1->SelectedText(), user.selected);
      QCOMPARE(form_->Memo1->Anchor(), user.from);
    } else {
      QVERIFY(!form_->Memo1->HasSelection());
      QCOMPARE(LineText(*form_, form_->Memo1->Text().LineAt(form_->Memo1->Caret())), user.top);
    }
  }

  void appendedToFollowsTheEndWhenAtTheEnd() {
    Start();
    form_->Memo1->verticalScrollBar()->setValue(form_->Memo1->verticalScrollBar()->maximum());
    for (int batch = 0; batch < 3; ++batch) {
      const int first = 301 + batch * 50;
      Write(ReportPath(), Lines(first, first + 49), QIODevice::Append);
      QVERIFY(ChangeSeenAndReloaded());
      QCOMPARE(LastLine(), QStringLiteral("wiersz %1").arg(first + 49));
      QVERIFY(form_->Memo1->AtEnd());
    }
  }

  void appendedToStaysPutWhenNotAtTheEnd() {
    Start();
    const UserPlace user = PutUserAt(40, 45, 3);
    Write(ReportPath(), Lines(301, 400), QIODevice::Append);
    QVERIFY(ChangeSeenAndReloaded());
    QCOMPARE(LastLine(), QStringLiteral("wiersz 400"));
    QCOMPARE(TopLine(*form_), user.top);
  }

  void replacedByARename() {
    Start();
    const QString temporary = dir_->filePath(QStringLiteral("zadanie.rpt.nowy"));
    Write(temporary, Report(20, "nowy "));
    QCOMPARE(std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(ReportPath()).constData()), 0);
    QVERIFY(ChangeSeenAndReloaded());
    QCOMPARE(LastLine(), QStringLiteral("nowy 20"));
    Write(ReportPath(), "nowy 21\r\n", QIODevice::Append);  // the new file is followed too
    QVERIFY(ChangeSeenAndReloaded());
    QCOMPARE(LastLine(), QStringLiteral("nowy 21"));
  }

  void removedLeavesTheTextAndComesBack() {
    Start();
    const QString shown = form_->Memo1->PlainText();
    QVERIFY(QFile::remove(ReportPath()));
    QVERIFY(ChangeSeenAndReloaded());
    QCOMPARE(form_->Memo1->PlainText(), shown);
    QCOMPARE(dialogs_.warnings, 0);
    Write(ReportPath(), Report(5, "znowu "));
    QVERIFY(ChangeSeenAndReloaded());
    QCOMPARE(LastLine(), QStringLiteral("znowu 5"));
  }

  void writtenInManyPiecesIsReloadedAboutTwiceASecond() {
    Write(ReportPath(), Report(0));
    Start();
    // 100 lines, one every 50 ms: five seconds of writing.
    for (int line = 1; line <= 100; ++line) {
      Write(ReportPath(), Lines(line, line), QIODevice::Append);
      QCoreApplication::processEvents();
      timing_.Advance(50ms);
    }
    QVERIFY(form_->Follower().Reloads() <= 5000 / 500 + 1);
    // Within a second after the writing stops the whole report is shown.
    QTRY_VERIFY_WITH_TIMEOUT((timing_.Advance(1000ms), LastLine() == QStringLiteral("wiersz 100")), kNotificationWait);
  }

  void noReloadWhileADialogIsOpen() {
    Start();
    QDialog dialog(form_.get());
    dialog.setModal(true);
    dialog.show();
    QTRY_VERIFY(QApplication::activeModalWidget() == &dialog);
    Write(ReportPath(), Lines(301, 301), QIODevice::Append);
    QVERIFY(QTest::qWaitFor([&] { return form_->Follower().Pending(); }, kNotificationWait));
    timing_.Advance(10s);
    QCOMPARE(form_->Follower().Reloads(), 0);
    dialog.close();
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    timing_.Advance(ReportFollower::kBusyRetry);
    QCOMPARE(form_->Follower().Reloads(), 1);
    QCOMPARE(LastLine(), QStringLiteral("wiersz 301"));
  }

  void anUnreadableReportIsReportedOnceUntilReadAgain() {
    Start();
    QFile writer(ReportPath());
    QVERIFY(writer.open(QIODevice::ReadWrite | QIODevice::Append));
    QCOMPARE(::flock(writer.handle(), LOCK_EX | LOCK_NB), 0);  // a program writing it holds it
    for (int line = 301; line <= 303; ++line) {
      writer.write("wiersz " + QByteArray::number(line) + "\r\n");
      writer.flush();
      QVERIFY(ChangeSeenAndReloaded());
    }
    QCOMPARE(dialogs_.warnings, 1);
    ::flock(writer.handle(), LOCK_UN);
    writer.write("wiersz 304\r\n");
    writer.flush();
    QVERIFY(ChangeSeenAndReloaded());
    QCOMPARE(LastLine(), QStringLiteral("wiersz 304"));
    QCOMPARE(::flock(writer.handle(), LOCK_EX | LOCK_NB), 0);
    writer.write("wiersz 305\r\n");
    writer.flush();
    QVERIFY(ChangeSeenAndReloaded());
    QCOMPARE(dialogs_.warnings, 2);  // readable in between: said again
  }

  // At the end, the view stays at the end when the find bar takes its room or
  // the window gets shorter, and lines appended later are scrolled into view.
  void theEndIsFollowedWhenTheTextAreaGetsShorter_data() {
    QTest::addColumn<bool>("findBar");  // otherwise the window gets shorter
    QTest::newRow("the find bar opened") << true;
    QTest::newRow("the window made shorter") << false;
  }

  void theEndIsFollowedWhenTheTextAreaGetsShorter() {
    QFETCH(bool, findBar);
    Start();
    form_->Memo1->setFocus();
    QTest::keyClick(form_->Memo1, Qt::Key_End, Qt::ControlModifier);
    QVERIFY(form_->Memo1->AtEnd());
    const int height = form_->Memo1->viewport()->height();
    if (findBar) {
      QTest::keyClick(form_->Memo1, Qt::Key_F, Qt::ControlModifier);
    } else {
      form_->resize(form_->width(), form_->height() - 80);
    }
    QTRY_VERIFY(form_->Memo1->viewport()->height() < height);
    QVERIFY(form_->Memo1->AtEnd());
    Write(ReportPath(), Lines(301, 303), QIODevice::Append);
    QVERIFY(ChangeSeenAndReloaded());
    QCOMPARE(LastLine(), QStringLiteral("wiersz 303"));
    QVERIFY(form_->Memo1->AtEnd());
    const std::size_t lastCharacter = form_->Memo1->Text().Size() - 2;
    QVERIFY(form_->Memo1->viewport()->rect().contains(form_->Memo1->CharacterRect(lastCharacter)));
  }

  // While the followed report cannot be read, its text stays on screen; once it
  // can, it is loaded again under the same top line and selection.
  void anUnreadableReportKeepsTheTextAndThePlace() {
    Start();
    const UserPlace user = PutUserAt(100, 110, 20);
    const QString shown = form_->Memo1->PlainText();
    QFile writer(ReportPath());
    QVERIFY(writer.open(QIODevice::ReadWrite | QIODevice::Append));
    QCOMPARE(::flock(writer.handle(), LOCK_EX | LOCK_NB), 0);  // unreadable while it is held
    writer.write("wiersz 301\r\n");
    writer.flush();
    QVERIFY(ChangeSeenAndReloaded());
    QCOMPARE(dialogs_.warnings, 1);
    QCOMPARE(form_->Memo1->PlainText(), shown);
    QCOMPARE(TopLine(*form_), user.top);
    QCOMPARE(form_->Memo1->SelectedText(), user.selected);
    ::flock(writer.handle(), LOCK_UN);
    writer.write("wiersz 302\r\n");
    writer.flush();
    QVERIFY(ChangeSeenAndReloaded());
    QCOMPARE(LastLine(), QStringLiteral("wiersz 302"));
    QCOMPARE(TopLine(*form_), user.top);
    QCOMPARE(form_->Memo1->SelectedText(), user.selected);
    QCOMPARE(form_->Memo1->Anchor(), user.from);
  }

  // A task named in the read-report dialog whose report does not exist leaves
  // the report on screen, and that report is the one followed: its changes
  // are shown, under its own name, and the named one appearing later does not
  // take its place unasked.
  void aMissingReportChosenLeavesTheShownOneFollowed() {
    Start();
    QCOMPARE(form_->windowTitle(), QStringLiteral(" Raport: zadanie.vor"));
    dialogs_.chosen.push_back(dir_->filePath(QStringLiteral("nowy.vor")));
    form_->CzytajNowy->trigger();
    QCOMPARE(form_->windowTitle(), QStringLiteral(" Raport: zadanie.vor"));
    Write(ReportPath(), Lines(301, 301), QIODevice::Append);
    QVERIFY(ChangeSeenAndReloaded());
    QCOMPARE(LastLine(), QStringLiteral("wiersz 301"));
    QCOMPARE(LineText(*form_, 0), QStringLiteral("MIRT/VOR - wersja 1.1    Raport wykonania zadania: zadanie.vor"));
    Write(dir_->filePath(QStringLiteral("nowy.rpt")), Report(3, "nowy "));
    Write(ReportPath(), Lines(302, 302), QIODevice::Append);
    QVERIFY(ChangeSeenAndReloaded());
    QCOMPARE(LastLine(), QStringLiteral("wiersz 302"));
    QCOMPARE(form_->windowTitle(), QStringLiteral(" Raport: zadanie.vor"));
    QCOMPARE(dialogs_.warnings, 0);
  }

  void readReportCancelledKeepsThePlace() {
    Start();
    const UserPlace user = PutUserAt(100, 120, 7);
    Write(ReportPath(), Lines(301, 310), QIODevice::Append);  // not yet followed: no time has passed
    form_->CzytajNowy->trigger();
    QCOMPARE(LastLine(), QStringLiteral("wiersz 310"));
    QCOMPARE(TopLine(*form_), user.top);
    QCOMPARE(form_->Memo1->SelectedText(), user.selected);
    QCOMPARE(form_->windowTitle(), QStringLiteral(" Raport: zadanie"));
  }
};

QTEST_MAIN(ReportFollowingTest)
#include "report_following_test.moc"
