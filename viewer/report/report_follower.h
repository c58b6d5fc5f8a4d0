#pragma once
// Following the shown report while the solver writes it: the report file and
// its folder are watched (a solver may replace the file by a rename), and a
// change has the report loaded again soon, at most once per MinimumGap while
// writing goes on and once more within MinimumGap after it stops. Everything
// runs on the event loop: a watcher and a single-shot timer, no threads.
#include <QFileSystemWatcher>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "viewer/report/report_outcome.h"

namespace vor::viewer {

// What following needs of the window.
class FollowedReport {
 public:
  virtual ~FollowedReport() = default;
  // A menu or a dialog is open: a reload waits until it closes.
  virtual bool Busy() const = 0;
  // Loads the report again, keeping the user's place; a report that cannot be
  // read is not reported when `quiet`. Returns the load's outcome, or Reading when
  // it goes on away from the window: the window then tells LoadEnded.
  virtual ReportOutcome Reload(bool quiet) = 0;
};

// The single-shot timer that runs ReportFollower::Step; tests put their own in.
class FollowTimer {
 public:
  virtual ~FollowTimer() = default;
  virtual void Start(std::chrono::milliseconds delay) = 0;  // restarts a running one
  virtual bool Active() const = 0;
};

class ReportFollower {
 public:
  using Time = std::chrono::steady_clock::time_point;
  using Clock = std::function<Time()>;
  // Between two reloads while the report keeps changing.
  static constexpr std::chrono::milliseconds kMinimumGap{500};
  // How often a reload that waits for a dialog looks again.
  static constexpr std::chrono::milliseconds kBusyRetry{250};

  explicit ReportFollower(FollowedReport& report);
  ~ReportFollower();
  ReportFollower(const ReportFollower&) = delete;
  ReportFollower& operator=(const ReportFollower&) = delete;

  // Replaces the timer and the clock (tests drive Step themselves).
  void UseTiming(std::unique_ptr<FollowTimer> timer, Clock clock);

  // Follows the report file at `path` (empty: none) from now on; the report
  // was just loaded with `outcome`, so no change seen before is pending.
  void Follow(const std::string& path, const ReportOutcome& outcome);

  // A reading of the followed report that went on away from the window has ended.
  void LoadEnded(const ReportOutcome& outcome) { NoteOutcome(outcome); }
  // The report changed in a way no notification told: it is loaded again soon.
  void ChangeSeen() { Noticed(false); }

  // The timer's work: reloads when a change is pending, the last reload is
  // MinimumGap ago and the window is not busy; otherwise waits on.
  void Step();

  bool Pending() const { return pending_; }
  int Reloads() const { return reloads_; }

 private:
  struct FileStamp {
    bool exists = false;
    std::uint64_t device = 0, inode = 0, size = 0;
    std::int64_t modifiedNs = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
  };
  static FileStamp StampOf(const std::string& path);

  void Noticed(bool inFolder);
  void NoteOutcome(const ReportOutcome& outcome);
  void WatchFile();
  void Schedule(std::chrono::milliseconds delay);
  std::chrono::milliseconds DueIn(Time now) const;

  FollowedReport& report_;
  QFileSystemWatcher watcher_;
  std::unique_ptr<FollowTimer> timer_;
  Clock clock_;
  std::string path_;
  QString watchedFile_;
  QString watchedFolder_;
  FileStamp stamp_;  // of the file as last loaded
  bool pending_ = false;
  bool failureShown_ = false;  // the last load could not read the report, and said so
  std::optional<Time> lastReload_;
  int reloads_ = 0;
};

}  // namespace vor::viewer
