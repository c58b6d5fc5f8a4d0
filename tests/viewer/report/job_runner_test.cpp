// The runners that carry a load to another thread and its results back: steps
// arrive in order, and a stopped job's steps never arrive. The threaded runner's
// jobs wait on what the test does, not on a clock.
#include <QtTest>

#include <condition_variable>
#include <mutex>
#include <vector>

#include "viewer/report/job_runner.h"

namespace {

using vor::viewer::JobRunner;
using vor::viewer::SteppedJobRunner;
using vor::viewer::ThreadJobRunner;

constexpr int kDeliveryWait = 10000;  // ms; only how long queued steps may take to arrive

// A job that posts `first`, waits until it is told to stop, then posts `second`.
JobRunner::Work PostThenWaitForStop(JobRunner& runner, std::vector<int>& seen, int first, int second) {
  return [&runner, &seen, first, second](std::stop_token stop) {
    runner.Post([&seen, first] { seen.push_back(first); });
    std::mutex mutex;
    std::condition_variable_any stopped;
    std::unique_lock lock(mutex);
    stopped.wait(lock, stop, [] { return false; });
    runner.Post([&seen, second] { seen.push_back(second); });
  };
}

class JobRunnerTest : public QObject {
  Q_OBJECT

 private slots:
  void aThreadsStepsArriveInOrderOnTheWindowsThread() {
    ThreadJobRunner runner;
    std::vector<int> seen;
    std::vector<bool> onThisThread;
    runner.Run([&](std::stop_token) {
      for (int i = 0; i < 100; ++i) {
        runner.Post([&, i] {
          seen.push_back(i);
          onThisThread.push_back(QThread::currentThread() == QCoreApplication::instance()->thread());
        });
      }
    });
    QTRY_COMPARE_WITH_TIMEOUT(seen.size(), std::size_t{100}, kDeliveryWait);
    for (int i = 0; i < 100; ++i) QCOMPARE(seen[i], i);
    QVERIFY(std::ranges::all_of(onThisThread, [](bool b) { return b; }));
  }

  // A new job stops the one before: what that one posts after, or had queued and not
  // yet delivered, is dropped.
  void aStoppedJobsStepsAreDropped() {
    ThreadJobRunner runner;
    std::vector<int> seen;
    runner.Run(PostThenWaitForStop(runner, seen, 1, 2));
    QTRY_COMPARE_WITH_TIMEOUT(seen.size(), std::size_t{1}, kDeliveryWait);
    runner.Run(PostThenWaitForStop(runner, seen, 3, 4));
    QTRY_COMPARE_WITH_TIMEOUT(seen.size(), std::size_t{2}, kDeliveryWait);
    runner.Stop();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(seen, (std::vector<int>{1, 3}));
  }

  void theRunnersEndStopsItsJob() {
    std::vector<int> seen;
    {
      ThreadJobRunner runner;
      runner.Run(PostThenWaitForStop(runner, seen, 1, 2));
    }  // would wait forever if the job were not stopped
    QCoreApplication::sendPostedEvents();
    QVERIFY(seen.empty());  // a stopped job's steps are never delivered
  }

  void aSteppedRunnerDeliversWhenTold() {
    SteppedJobRunner runner;
    std::vector<int> seen;
    runner.Run([&](std::stop_token stop) {
      for (int i = 0; i < 3 && !stop.stop_requested(); ++i) runner.Post([&, i] { seen.push_back(i); });
    });
    QVERIFY(runner.HasJob());
    QVERIFY(seen.empty());
    runner.RunJob();
    QCOMPARE(runner.QueuedSteps(), std::size_t{3});
    QVERIFY(runner.DeliverStep());
    QCOMPARE(seen, std::vector<int>{0});
    runner.Stop();
    QVERIFY(!runner.DeliverStep());
    QCOMPARE(seen, std::vector<int>{0});
  }
};

}  // namespace

QTEST_GUILESS_MAIN(JobRunnerTest)
#include "job_runner_test.moc"
