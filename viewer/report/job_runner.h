#pragma once
// Work the window hands to another thread, and the way its results come back to the
// window's thread. One job at a time: a new one, or the runner's end, stops the one
// before and waits for it. Results posted by a job that was stopped are dropped, so
// the window never sees a cancelled load's lines after the next load began.
//
// The program runs jobs on a thread of their own; tests run them at once or step by
// step, on their own thread, with no timing involved.
#include <QObject>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>

namespace vor::viewer {

class JobRunner {
 public:
  using Work = std::function<void(std::stop_token)>;
  using Step = std::function<void()>;

  virtual ~JobRunner() = default;

  // Stops the job before (and waits for it), then starts `work`.
  virtual void Run(Work work) = 0;
  // Asks the job to stop and waits until it has; its posted steps are dropped.
  virtual void Stop() = 0;
  // From the job: `step` is to run on the window's thread, after the steps posted
  // before it, unless the job is stopped first. A job that gets ahead of the window
  // waits here, so that what it hands over does not pile up in memory.
  virtual void Post(Step step) = 0;
};

// Jobs on a thread of their own; steps through the event loop of the thread that
// made the runner, at most kMaxWaitingSteps of them waiting there at a time.
class ThreadJobRunner final : public JobRunner {
 public:
  static constexpr int kMaxWaitingSteps = 4;

  ThreadJobRunner();
  ~ThreadJobRunner() override;
  ThreadJobRunner(const ThreadJobRunner&) = delete;
  ThreadJobRunner& operator=(const ThreadJobRunner&) = delete;

  void Run(Work work) override;
  void Stop() override;
  void Post(Step step) override;

 private:
  // Lives on the window's thread; a step queued to it checks its job is still the
  // current one.
  std::unique_ptr<QObject> receiver_;
  std::shared_ptr<std::atomic<unsigned>> generation_;
  struct Waiting {
    std::mutex mutex;
    std::condition_variable_any delivered;
    int steps = 0;
  };
  std::shared_ptr<Waiting> waiting_ = std::make_shared<Waiting>();
  std::jthread thread_;
};

// Jobs and steps at once, on the calling thread: the load is over when Run returns.
class ImmediateJobRunner final : public JobRunner {
 public:
  void Run(Work work) override { work(std::stop_token{}); }
  void Stop() override {}
  void Post(Step step) override { step(); }
};

// Tests: a job runs when the test says, and its steps wait until the test delivers
// them, so the window's view of a load in progress can be looked at step by step.
class SteppedJobRunner final : public JobRunner {
 public:
  void Run(Work work) override;
  void Stop() override;
  void Post(Step step) override { steps_.push_back(std::move(step)); }

  bool HasJob() const { return static_cast<bool>(work_); }
  // Runs the waiting job to its end (its steps are queued, not delivered).
  void RunJob();
  // Delivers the next queued step; false when none was left.
  bool DeliverStep();
  void DeliverAll() {
    while (DeliverStep()) {
    }
  }
  std::size_t QueuedSteps() const { return steps_.size(); }

 private:
  Work work_;
  std::stop_source stop_;
  std::deque<Step> steps_;
};

}  // namespace vor::viewer
