#include "viewer/report/report_loading.h"

#include <fcntl.h>
#include <sys/file.h>

#include <QLocale>
#include <memory>
#include <utility>
#include <vector>

#include "viewer/report/follow_step.h"
#include "viewer/report/report_banner.h"
#include "viewer/settings/io_error.h"
#include "viewer/settings/open_locked.h"
#include "viewer/settings/task_names.h"

namespace vor::viewer {

ReportLoading::~ReportLoading() { runner_.Stop(); }

std::optional<std::int32_t> ReportLoading::Load(ViewerState& state, const LocalClock& clock, FailedOpen failedOpen,
                                                const RowMetrics& metrics, Progress progress, Done done) {
  const std::string reportName = ReportNameOnDisk(state);
  if (!TaskFileExists(state, reportName)) return -1;
  Stop();
  // The result is what goes wrong with this reading, not a failure left over from before.
  IoErrorRecord& io = state.IoResult;
  io.Take();
  const std::string path = state.TaskDir + reportName;
  const LockedFile file = OpenLocked(path, O_RDONLY, OpenPurpose::UseTheFile, io);
  if (file.outcome != LockedFile::Outcome::Locked) {
    // Reading a file that did not open, and closing it, ends with "file not open".
    io.Record(IoFileNotOpen);
    if (failedOpen == FailedOpen::KeepOutput) return io.Take();
  }
  const auto banner = ReportBanner(state.TaskName, clock(), QLocale::system());
  model_.Clear(metrics);
  model_.SetBanner(std::vector<std::string>(banner.begin(), banner.end()));
  resume_.reset();
  path_.clear();
  if (file.outcome != LockedFile::Outcome::Locked) return io.Take();

  path_ = path;
  fd_ = file.descriptor;
  model_.SetFile(FileDescriptor(file.descriptor));
  StartScan(ScanStart{}, model_.BannerLineCount(), metrics, std::move(progress), std::move(done));
  return std::nullopt;
}

ReportLoading::FollowResult ReportLoading::ReadAdded(const std::string& path, Progress progress, Done done) {
  if (reading_ || !resume_ || path != path_) return FollowResult::LoadAgain;
  switch (NextFollowStep(*resume_, path)) {
    case FollowStep::NothingNew: return FollowResult::NothingNew;
    case FollowStep::LoadAgain: return FollowResult::LoadAgain;
    case FollowStep::Continue: break;
  }
  // A report that its writer holds locked is not read now: loaded again, it is told
  // as unreadable, as at its first reading. The lock goes once this reading ends.
  if (::flock(fd_, LOCK_SH | LOCK_NB) != 0) return FollowResult::LoadAgain;
  const RowMetrics metrics = model_.MeasuredRows()->Metrics();
  StartScan(resume_->next, model_.BannerLineCount() + resume_->next.bodyLines, metrics, std::move(progress),
            std::move(done));
  return FollowResult::Reading;
}

void ReportLoading::StartScan(const ScanStart& start, std::size_t keepLines, const RowMetrics& metrics,
                              Progress progress, Done done) {
  // Rows being measured again are measured once this reading is over.
  if (measuring_) remeasure_ = *std::exchange(measuring_, std::nullopt);
  reading_ = true;
  const int fd = fd_;
  runner_.Run([this, fd, start, keepLines, metrics, progress = std::move(progress),
               done = std::move(done)](std::stop_token stop) {
    bool first = true;
    std::int32_t result = IoOk;
    const ScanResume resume = ScanReport(fd, start, metrics, stop, [&](IndexChunk chunk) {
      if (chunk.end == ScanEnd::Stopped) return;
      if (chunk.end == ScanEnd::IoError) result = chunk.ioCode;
      // The unfinished last line of the reading before is read again whole: it goes
      // when the first lines of this one come.
      const bool truncate = std::exchange(first, false);
      runner_.Post([this, truncate, keepLines, chunk = std::move(chunk), progress] {
        if (truncate) model_.TruncateTo(keepLines);
        model_.Append(chunk);
        if (progress) progress(chunk.consumed, chunk.total);
      });
    });
    // Others may write the report now that it has been read (or its reading stopped).
    ::flock(fd, LOCK_UN);
    if (stop.stop_requested()) return;
    runner_.Post([this, resume, result, done] { ScanEnded(resume, result, done); });
  });
}

void ReportLoading::ScanEnded(const ScanResume& resume, std::int32_t result, const Done& done) {
  resume_ = resume;
  reading_ = false;
  if (remeasure_) StartRemeasure(*std::exchange(remeasure_, std::nullopt));
  if (done) done(result);
}

void ReportLoading::Remeasure(const RowMetrics& metrics, std::function<void()> replaced) {
  rowsReplaced_ = std::move(replaced);
  if (model_.LineCount() == 0) return;  // a report loaded later is measured as it is read
  if (reading_) {
    remeasure_ = metrics;
    return;
  }
  StartRemeasure(metrics);
}

void ReportLoading::StartRemeasure(const RowMetrics& metrics) {
  measuring_ = metrics;
  runner_.Run(
      [this, snapshot = std::make_shared<IndexedReportSnapshot>(model_.Snapshot()), metrics](std::stop_token stop) {
        std::optional<RowIndex> rows = MeasureRows(std::move(*snapshot), metrics, stop);
        if (!rows || stop.stop_requested()) return;
        runner_.Post([this, rows = std::make_shared<RowIndex>(std::move(*rows))] {
          measuring_.reset();
          model_.ReplaceRows(std::move(*rows));
          if (rowsReplaced_) rowsReplaced_();
        });
      });
}

bool ReportLoading::ChangedSinceRead() const {
  return !reading_ && resume_ && NextFollowStep(*resume_, path_) != FollowStep::NothingNew;
}

void ReportLoading::Stop() {
  runner_.Stop();
  // A reading stopped part way cannot be gone on with: the next one starts afresh.
  if (reading_) resume_.reset();
  reading_ = false;
  measuring_.reset();
  remeasure_.reset();
}

}  // namespace vor::viewer
