// Following a report file: real files in a scratch folder and real change
// notifications, but the follower's timer and clock are the test's, so when
// reloads happen depends on nothing but the steps the test takes.
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <deque>
#include <fstream>
#include <string>
#include <vector>

#include "tests/viewer/report/manual_follow_timing.h"
#include "viewer/report/report_follower.h"

namespace {

using namespace std::chrono_literals;
using vor::viewer::ReportFollower;
using vor::viewer::ReportOutcome;

constexpr int kNotificationWait = 10000;  // ms; only how long a notification may take to arrive

constexpr ReportOutcome kShown{.kind = ReportOutcome::Kind::Shown};
constexpr ReportOutcome kNoReportFile{.kind = ReportOutcome::Kind::NoReportFile};
constexpr ReportOutcome kErrorAlreadyShown{.kind = ReportOutcome::Kind::ErrorAlreadyShown};
constexpr ReportOutcome IoFailure(std::int32_t code) {
  return {.kind = ReportOutcome::Kind::IoFailure, .ioCode = code};
}

// The window as the follower sees it: records every reload.
class RecordingReport : public vor::viewer::FollowedReport {
 public:
  bool busy = false;
  std::deque<ReportOutcome> outcomes;  // what the next reloads return; shown when empty
  std::vector<bool> quiet;             // one per reload

  bool Busy() const override { return busy; }
  ReportOutcome Reload(bool q) override {
    quiet.push_back(q);
    if (outcomes.empty()) return kShown;
    const ReportOutcome outcome = outcomes.front();
    outcomes.pop_front();
    return outcome;
  }
};

class ReportFollowerTest : public QObject {
  Q_OBJECT

 private:
  std::string Path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)).toStdString(); }
  std::string Report() const { return Path("zadanie.rpt"); }
  static void Write(const std::string& path, const std::string& bytes, std::ios::openmode mode = std::ios::trunc) {
    std::ofstream(path, std::ios::binary | mode) << bytes;
  }
  // Waits for the notification of a change, then lets its reload come due.
  bool ChangeSeenAndReloaded(int reloadsBefore) {
    if (!QTest::qWaitFor([&] { return follower_->Pending(); }, kNotificationWait)) return false;
    timing_.Advance(ReportFollower::kMinimumGap);
    return follower_->Reloads() == reloadsBefore + 1;
  }

  QTemporaryDir dir_;
  RecordingReport report_;
  vor::viewer_test::ManualFollowTiming timing_;
  std::unique_ptr<ReportFollower> follower_;

 private slots:
  void init() {
    report_ = {};
    timing_ = {};
    Write(Report(), "pierwszy\n");
    follower_ = std::make_unique<ReportFollower>(report_);
    timing_.Install(*follower_);
    follower_->Follow(Report(), kShown);
  }
  void cleanup() {
    follower_.reset();
    QFile::remove(QString::fromStdString(Report()));
  }

  void rewrittenInPlace() {
    Write(Report(), "drugi\n");
    QVERIFY(ChangeSeenAndReloaded(0));
    Write(Report(), "trzeci\n");
    QVERIFY(ChangeSeenAndReloaded(1));
  }

  void appendedTo() {
    Write(Report(), "dalej\n", std::ios::app);
    QVERIFY(ChangeSeenAndReloaded(0));
  }

  void replacedByARenameAndThenWrittenInPlace() {
    Write(Path("nowy.tmp"), "nowy\n");
    QCOMPARE(std::rename(Path("nowy.tmp").c_str(), Report().c_str()), 0);
    QVERIFY(ChangeSeenAndReloaded(0));
    // The file that now has the name is the one watched.
    Write(Report(), "dopisany\n", std::ios::app);
    QVERIFY(ChangeSeenAndReloaded(1));
  }

  void removedAndCreatedAgain() {
    report_.outcomes = {kNoReportFile};
    QVERIFY(QFile::remove(QString::fromStdString(Report())));
    QVERIFY(ChangeSeenAndReloaded(0));
    Write(Report(), "znowu\n");
    QVERIFY(ChangeSeenAndReloaded(1));
  }

  void writtenInManyPiecesIsReloadedAboutTwiceASecond() {
    // 60 pieces, one every 50 ms: three seconds of writing.
    for (int piece = 0; piece < 60; ++piece) {
      Write(Report(), "kawałek " + std::to_string(piece) + "\n", std::ios::app);
      QCoreApplication::processEvents();
      timing_.Advance(50ms);
    }
    QVERIFY(follower_->Reloads() <= 3000 / 500 + 1);
    // Once the writing stops, the last change is loaded within a second.
    QVERIFY(QTest::qWaitFor([&] { return follower_->Pending() || follower_->Reloads() >= 1; }, kNotificationWait));
    timing_.Advance(1000ms);
    QVERIFY(!follower_->Pending());
    QVERIFY(follower_->Reloads() >= 1);
  }

  void aBusyWindowPutsTheReloadOff() {
    report_.busy = true;
    Write(Report(), "drugi\n");
    QVERIFY(QTest::qWaitFor([&] { return follower_->Pending(); }, kNotificationWait));
    timing_.Advance(5000ms);
    QCOMPARE(follower_->Reloads(), 0);
    QCOMPARE(timing_.lastDelay, ReportFollower::kBusyRetry);  // it looks again
    report_.busy = false;
    timing_.Advance(ReportFollower::kBusyRetry);
    QCOMPARE(follower_->Reloads(), 1);
  }

  void anUnreadableReportIsReportedOnceUntilReadAgain() {
    report_.outcomes = {IoFailure(5), IoFailure(5), kShown, IoFailure(5)};
    for (int change = 0; change < 4; ++change) {
      Write(Report(), "zmiana " + std::to_string(change) + "\n");
      QVERIFY(ChangeSeenAndReloaded(change));
    }
    QCOMPARE(report_.quiet, (std::vector<bool>{false, true, true, false}));
  }

  void aLoadThatFailedVisiblySilencesTheNextReloads() {
    follower_->Follow(Report(), IoFailure(5));  // the read-report command showed the box
    Write(Report(), "drugi\n");
    QVERIFY(ChangeSeenAndReloaded(0));
    QCOMPARE(report_.quiet, std::vector<bool>{true});
  }

  void aLoadStoppedByAnErrorKeepsTheFailureAsItWas() {
    report_.outcomes = {IoFailure(5), kErrorAlreadyShown, kShown, kErrorAlreadyShown};
    for (int change = 0; change < 5; ++change) {
      Write(Report(), "zmiana " + std::to_string(change) + "\n");
      QVERIFY(ChangeSeenAndReloaded(change));
    }
    QCOMPARE(report_.quiet, (std::vector<bool>{false, true, true, false, false}));
  }
};

}  // namespace

QTEST_GUILESS_MAIN(ReportFollowerTest)
#include "report_follower_test.moc"
