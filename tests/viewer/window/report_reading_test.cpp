// The viewer window while its report is read and searched away from it: its jobs run
// when the test says, so what the window shows part way through, and what closing it
// or Escape does then, depend on nothing but the steps the test takes.
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <string>
#include <vector>

#include "viewer/report/job_runner.h"
#include "viewer/settings/io_error.h"
#include "viewer/window/find_bar.h"
#include "viewer/window/load_progress.h"
#include "viewer/window/raport_form.h"
#include "viewer/window/report_finder.h"
#include "viewer/window/viewer_dialogs.h"

using vor::viewer::SteppedJobRunner;
using vor::viewer::TRaport_Form;

namespace {

class QuietDialogs : public vor::viewer::ViewerDialogs {
 public:
  int warnings = 0;
  std::optional<QString> AskReportFile(QWidget*, const QString&) override { return std::nullopt; }
  std::optional<QFont> AskFont(QWidget*, const QFont&) override { return std::nullopt; }
  void ShowErrorBox(QWidget*, const QString&, const QString&) override {}
  void ShowWarningBox(QWidget*, const QString&, const QString&) override { ++warnings; }
};

// A report whose body is read in several chunks, with one line to find near its end.
QByteArray BigReport() {
  QByteArray report;
  for (int i = 1; i <= 14; ++i) report += "naglowek\r\n";
  for (int i = 1; i <= 200'000; ++i) report += "wiersz " + QByteArray::number(i) + " zaz\xbf\xf3\xb3\xe6\r\n";
  report += "igla w stogu\r\n";
  return report;
}

}  // namespace

class ReportReadingTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QTemporaryDir> dir_;
  QuietDialogs dialogs_;
  std::vector<SteppedJobRunner*> runners_;  // loading, then searching; owned by the window
  int saves_ = 0;
  bool failSaves_ = false;
  std::unique_ptr<TRaport_Form> form_;

  SteppedJobRunner& Loading() { return *runners_.at(0); }
  SteppedJobRunner& Searching() { return *runners_.at(1); }

  // The window on the big report, its first paint done: the reading has begun.
  void Start() {
    QFile report(dir_->filePath(QStringLiteral("zadanie.rpt")));
    QVERIFY(report.open(QIODevice::WriteOnly));
    report.write(BigReport());
    report.close();
    const std::string exeDir = QFile::encodeName(dir_->path()).toStdString() + '/';
    const auto atProgram = [exeDir](vor::viewer::ViewerState& state) { state.ExeDir = exeDir; };
    form_ = std::make_unique<TRaport_Form>(
        QFile::encodeName(dir_->filePath("zadanie.vor")).toStdString(), dialogs_,
        vor::viewer::ViewerFileWork{atProgram, atProgram, [this](vor::viewer::ViewerState&) {
                                      if (failSaves_) throw vor::viewer::IoError(vor::viewer::IoDiskFull, "Raport.par");
                                      ++saves_;
                                    }});
    form_->UseJobRunners([this] {
      auto runner = std::make_unique<SteppedJobRunner>();
      runners_.push_back(runner.get());
      return runner;
    });
    form_->resize(600, 300);
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    QTRY_VERIFY(form_->StartupDone() && form_->Loading().Reading());
  }

 private slots:
  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    runners_.clear();
    saves_ = 0;
    failSaves_ = false;
  }
  void cleanup() { form_.reset(); }

  // What has been read shows at once and can be scrolled; the caption and the box
  // of a finished load come only at its end.
  void theWindowShowsAReadingInProgress() {
    Start();
    const QString caption = form_->windowTitle();
    QCOMPARE(form_->Memo1->Text().LineCount(), std::size_t{3});  // the banner
    QVERIFY(form_->Progress().Going());
    Loading().RunJob();
    QVERIFY(Loading().DeliverStep());
    const std::size_t partly = form_->Memo1->Text().LineCount();
    QVERIFY(partly > 3);
    QTest::keyClick(form_->Memo1, Qt::Key_End, Qt::ControlModifier);
    QVERIFY(form_->Memo1->AtEnd());
    QCOMPARE(form_->windowTitle(), caption);
    QVERIFY(form_->Busy());  // a change seen now is read once this reading ends
    QVERIFY(form_->Loading().Reading());
    Loading().DeliverAll();
    QVERIFY(form_->Memo1->Text().LineCount() > partly);
    QCOMPARE(form_->windowTitle(), QStringLiteral(" Raport: zadanie.vor"));
    QVERIFY(!form_->Progress().Going());
    QVERIFY(!form_->Loading().Reading());
    QCOMPARE(dialogs_.warnings, 0);
  }

  // Closed while its report is read: the reading stops at once, nothing it found
  // later arrives, and the settings are saved as at any close.
  void closingStopsAReadingAndSavesTheSettings() {
    Start();
    Loading().RunJob();
    QVERIFY(Loading().DeliverStep());
    QVERIFY(Loading().QueuedSteps() > 0);
    QVERIFY(form_->close());
    QCOMPARE(Loading().QueuedSteps(), std::size_t{0});
    QVERIFY(!form_->Loading().Reading());
    QCOMPARE(saves_, 1);
  }

  // A close refused because the settings could not be saved leaves the window as it
  // was: its report goes on being read to the end.
  void aRefusedCloseLeavesTheReadingGoing() {
    Start();
    Loading().RunJob();
    QVERIFY(Loading().DeliverStep());
    failSaves_ = true;
    QVERIFY(!form_->close());
    QVERIFY(form_->isVisible());
    QVERIFY(form_->Loading().Reading());
    QVERIFY(Loading().QueuedSteps() > 0);
    Loading().DeliverAll();
    QVERIFY(!form_->Loading().Reading());
    QCOMPARE(form_->windowTitle(), QStringLiteral(" Raport: zadanie.vor"));
    QCOMPARE(form_->Memo1->Text().Line(form_->Memo1->Text().LineCount() - 1), std::string("igla w stogu"));
  }

  // Lines added to a report on screen are read on from where its reading ended: a view
  // left at the end goes on to the new end, one the user moves meanwhile stays where
  // the user put it.
  void addedLinesKeepTheEndOrTheUsersPlace() {
    Start();
    Loading().RunJob();
    Loading().DeliverAll();
    const auto append = [this](const QByteArray& lines) {
      QFile report(dir_->filePath(QStringLiteral("zadanie.rpt")));
      QVERIFY(report.open(QIODevice::Append));
      report.write(lines);
    };
    QTest::keyClick(form_->Memo1, Qt::Key_End, Qt::ControlModifier);
    append("dopisany 1\r\n");
    form_->Reload(true);
    Loading().RunJob();
    Loading().DeliverAll();
    QVERIFY(form_->Memo1->AtEnd());
    append("dopisany 2\r\n");
    form_->Reload(true);
    Loading().RunJob();
    QTest::keyClick(form_->Memo1, Qt::Key_Home, Qt::ControlModifier);  // while the lines are read
    Loading().DeliverAll();
    QCOMPARE(form_->Memo1->TopLine(), std::size_t{0});
    QCOMPARE(form_->Memo1->Caret(), std::size_t{0});
    QCOMPARE(form_->Memo1->Text().Line(form_->Memo1->Text().LineCount() - 1), std::string("dopisany 2"));
  }

  // The search runs on a copy of the report away from the window: nothing is selected
  // until it has ended, and Escape stops it and closes the bar.
  void aSearchRunsAwayAndEscapeStopsIt() {
    Start();
    Loading().RunJob();
    Loading().DeliverAll();
    QTest::keyClick(form_.get(), Qt::Key_F, Qt::ControlModifier);
    vor::viewer::FindBar* bar = form_->findChild<vor::viewer::FindBar*>();
    QVERIFY(bar != nullptr);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("igla"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(Searching().HasJob());
    QVERIFY(!form_->Memo1->HasSelection());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!Searching().HasJob());
    QVERIFY(bar->isHidden());
    QVERIFY(!form_->Memo1->HasSelection());
    QVERIFY(form_->isVisible());

    QTest::keyClick(form_.get(), Qt::Key_F, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    Searching().RunJob();
    Searching().DeliverAll();
    QCOMPARE(form_->Memo1->SelectedText(), QStringLiteral("igla"));
  }
};

QTEST_MAIN(ReportReadingTest)
#include "report_reading_test.moc"
