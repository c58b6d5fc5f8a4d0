#include "viewer/report/job_runner.h"

namespace vor::viewer {
namespace {

// The generation of the job the thread runs, which its steps carry, and its stop.
thread_local unsigned tJobGeneration = 0;
thread_local std::stop_token tJobStop;

}  // namespace

ThreadJobRunner::ThreadJobRunner()
    : receiver_(std::make_unique<QObject>()), generation_(std::make_shared<std::atomic<unsigned>>(0)) {}

ThreadJobRunner::~ThreadJobRunner() { Stop(); }

void ThreadJobRunner::Run(Work work) {
  Stop();
  const unsigned generation = generation_->load();
  thread_ = std::jthread([generation, work = std::move(work)](std::stop_token stop) {
    tJobGeneration = generation;
    tJobStop = stop;
    work(std::move(stop));
  });
}

void ThreadJobRunner::Stop() {
  // Steps already queued by the job see a newer generation and do nothing.
  generation_->fetch_add(1);
  if (!thread_.joinable()) return;
  thread_.request_stop();
  thread_.join();
}

void ThreadJobRunner::Post(Step step) {
  const unsigned generation = tJobGeneration;
  {
    std::unique_lock lock(waiting_->mutex);
    if (!waiting_->delivered.wait(lock, tJobStop, [&] { return waiting_->steps < kMaxWaitingSteps; })) return;
    ++waiting_->steps;
  }
  QMetaObject::invokeMethod(
      receiver_.get(),
      [current = generation_, waiting = waiting_, generation, step = std::move(step)] {
        {
          const std::scoped_lock lock(waiting->mutex);
          --waiting->steps;
        }
        waiting->delivered.notify_all();
        if (current->load() == generation) step();
      },
      Qt::QueuedConnection);
}

void SteppedJobRunner::Run(Work work) {
  Stop();
  stop_ = std::stop_source();
  work_ = std::move(work);
}

void SteppedJobRunner::Stop() {
  stop_.request_stop();
  if (work_) RunJob();  // a stopped job still runs, and sees its stop at once
  steps_.clear();
}

void SteppedJobRunner::RunJob() {
  Work work = std::move(work_);
  work_ = nullptr;
  if (work) work(stop_.get_token());
}

bool SteppedJobRunner::DeliverStep() {
  if (steps_.empty()) return false;
  Step step = std::move(steps_.front());
  steps_.pop_front();
  step();
  return true;
}

}  // namespace vor::viewer
