#pragma once
// The report follower's timer on a clock that moves only when the test says,
// so when reloads happen depends on nothing but the test's own steps.
#include <chrono>
#include <memory>
#include <optional>

#include "viewer/report/report_follower.h"

namespace vor::viewer_test {

class ManualFollowTiming {
 public:
  class Timer final : public vor::viewer::FollowTimer {
   public:
    explicit Timer(ManualFollowTiming& timing) : timing_(timing) {}
    void Start(std::chrono::milliseconds delay) override {
      timing_.due = timing_.now + delay;
      timing_.lastDelay = delay;
    }
    bool Active() const override { return timing_.due.has_value(); }

   private:
    ManualFollowTiming& timing_;
  };

  void Install(vor::viewer::ReportFollower& follower) {
    follower_ = &follower;
    follower.UseTiming(std::make_unique<Timer>(*this), [this] { return now; });
  }
  // Moves the clock on, running the timer when it comes due.
  void Advance(std::chrono::milliseconds step) {
    now += step;
    if (due && *due <= now) {
      due.reset();
      follower_->Step();
    }
  }

  vor::viewer::ReportFollower::Time now{};
  std::optional<vor::viewer::ReportFollower::Time> due;
  std::chrono::milliseconds lastDelay{};

 private:
  vor::viewer::ReportFollower* follower_ = nullptr;
};

}  // namespace vor::viewer_test
