#include "viewer/report/report_follower.h"

#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace vor::viewer {
namespace {

class QtFollowTimer final : public FollowTimer {
 public:
  explicit QtFollowTimer(std::function<void()> step) {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, std::move(step));
  }
  void Start(std::chrono::milliseconds delay) override { timer_.start(delay); }
  bool Active() const override { return timer_.isActive(); }

 private:
  QTimer timer_;
};

}  // namespace

ReportFollower::ReportFollower(FollowedReport& report)
    : report_(report),
      timer_(std::make_unique<QtFollowTimer>([this] { Step(); })),
      clock_(std::chrono::steady_clock::now) {
  QObject::connect(&watcher_, &QFileSystemWatcher::fileChanged, &watcher_, [this] { Noticed(false); });
  QObject::connect(&watcher_, &QFileSystemWatcher::directoryChanged, &watcher_, [this] { Noticed(true); });
}

ReportFollower::~ReportFollower() = default;

void ReportFollower::UseTiming(std::unique_ptr<FollowTimer> timer, Clock clock) {
  timer_ = std::move(timer);
  clock_ = std::move(clock);
}

ReportFollower::FileStamp ReportFollower::StampOf(const std::string& path) {
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return {};
  return {.exists = true,
          .device = st.st_dev,
          .inode = st.st_ino,
          .size = static_cast<std::uint64_t>(st.st_size),
          .modifiedNs = st.st_mtim.tv_sec * 1'000'000'000LL + st.st_mtim.tv_nsec};
}

void ReportFollower::Follow(const std::string& path, const ReportOutcome& outcome) {
  pending_ = false;
  NoteOutcome(outcome);
  if (path != path_) {
    if (!watchedFile_.isEmpty()) watcher_.removePath(watchedFile_);
    if (!watchedFolder_.isEmpty()) watcher_.removePath(watchedFolder_);
    watchedFile_.clear();
    watchedFolder_.clear();
    path_ = path;
    if (!path_.empty()) {
      const QFileInfo file(QFile::decodeName(path_.c_str()));
      watchedFile_ = file.absoluteFilePath();
      // The folder tells when the report is replaced, removed or created again.
      if (watcher_.addPath(file.absolutePath())) watchedFolder_ = file.absolutePath();
    }
  }
  WatchFile();
  stamp_ = StampOf(path_);
}

// A file's watch ends when the file is removed or replaced: it is set again
// on the file that now has the name.
void ReportFollower::WatchFile() {
  if (watchedFile_.isEmpty() || watcher_.files().contains(watchedFile_)) return;
  if (QFileInfo::exists(watchedFile_)) watcher_.addPath(watchedFile_);
}

void ReportFollower::Noticed(bool inFolder) {
  if (path_.empty()) return;
  WatchFile();
  // Other files of the folder come and go: only a change of the report counts.
  if (inFolder && StampOf(path_) == stamp_) return;
  pending_ = true;
  if (!timer_->Active()) Schedule(DueIn(clock_()));
}

std::chrono::milliseconds ReportFollower::DueIn(Time now) const {
  if (!lastReload_) return std::chrono::milliseconds::zero();
  const auto since = std::chrono::duration_cast<std::chrono::milliseconds>(now - *lastReload_);
  return std::max(kMinimumGap - since, std::chrono::milliseconds::zero());
}

// A report that cannot be read is reported once, until it is read again; a
// missing one, or a load stopped by an error, changes nothing.
void ReportFollower::NoteOutcome(const ReportOutcome& outcome) {
  switch (outcome.kind) {
    case ReportOutcome::Kind::Shown: failureShown_ = false; return;
    case ReportOutcome::Kind::IoFailure: failureShown_ = true; return;
    case ReportOutcome::Kind::NoReportFile:
    case ReportOutcome::Kind::ErrorAlreadyShown:
    case ReportOutcome::Kind::Reading: return;
  }
}

void ReportFollower::Schedule(std::chrono::milliseconds delay) { timer_->Start(delay); }

void ReportFollower::Step() {
  if (!pending_) return;
  if (report_.Busy()) {
    Schedule(kBusyRetry);
    return;
  }
  const Time now = clock_();
  if (const auto wait = DueIn(now); wait > std::chrono::milliseconds::zero()) {
    Schedule(wait);
    return;
  }
  pending_ = false;
  lastReload_ = now;
  ++reloads_;
  stamp_ = StampOf(path_);
  NoteOutcome(report_.Reload(failureShown_));
  WatchFile();
}

}  // namespace vor::viewer
