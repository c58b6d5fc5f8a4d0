#pragma once
// Loading the shown report away from the window. The report file is found and opened
// on the window's thread, so that a missing report and one that cannot be opened are
// told at once, as the loader tells them; its body is then read, filtered and indexed
// by a job of the runner, and what the job finds is written into the window's
// IndexedReport on the window's thread, chunk by chunk, while the window stays free.
// A followed report that only grew is read on from where the last reading ended.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "viewer/report/indexed_report.h"
#include "viewer/report/job_runner.h"
#include "viewer/report/report_loader.h"
#include "viewer/report/report_scan.h"
#include "viewer/report/text_rows.h"
#include "viewer/settings/viewer_state.h"

namespace vor::viewer {

class ReportLoading {
 public:
  // How far a reading has got, in bytes of the file.
  using Progress = std::function<void(std::uint64_t done, std::uint64_t total)>;
  // The end of a reading: 0, or the I/O code of a read that failed part way.
  using Done = std::function<void(std::int32_t result)>;

  ReportLoading(IndexedReport& model, JobRunner& runner) : model_(model), runner_(runner) {}
  // Stops the job: it must not outlive the model it writes to.
  ~ReportLoading();
  ReportLoading(const ReportLoading&) = delete;
  ReportLoading& operator=(const ReportLoading&) = delete;

  // LoadReport's first steps at once: -1 without a report file (the model untouched),
  // the open's I/O code when the file cannot be opened (the model then holds only the
  // banner, or with FailedOpen::KeepOutput is untouched). Otherwise nullopt: the model
  // holds the banner, a job reads the body into it, and `done` tells the result.
  // Rows are measured with `metrics`.
  std::optional<std::int32_t> Load(ViewerState& state, const LocalClock& clock, FailedOpen failedOpen,
                                   const RowMetrics& metrics, Progress progress, Done done);

  // The report in the model, after its file changed: when it only grew, a job reads
  // what was added (nullopt, `done` at its end); when nothing was added, 0 at once;
  // otherwise (shortened, replaced, rewritten, another report) nothing is done and
  // the result says to load it again.
  enum class FollowResult { Reading, NothingNew, LoadAgain };
  FollowResult ReadAdded(const std::string& path, Progress progress, Done done);

  // Measures the rows again for `metrics`, after a resize or a font change; the model
  // gets them when the job ends, and then `replaced` is called. A reading in progress
  // is left to end first.
  void Remeasure(const RowMetrics& metrics, std::function<void()> replaced);

  // True when the report file changed since its reading (which is over) began: grown,
  // replaced, rewritten.
  bool ChangedSinceRead() const;

  // Stops the job, if any; the model keeps what it has.
  void Stop();
  bool Reading() const { return reading_; }
  // The report file the model was last loaded from; empty when none.
  const std::string& Path() const { return path_; }

 private:
  // Starts the job that scans from `start`; `keepLines` lines of the model are kept
  // when its first chunk comes in.
  void StartScan(const ScanStart& start, std::size_t keepLines, const RowMetrics& metrics, Progress progress,
                 Done done);
  void ScanEnded(const ScanResume& resume, std::int32_t result, const Done& done);
  void StartRemeasure(const RowMetrics& metrics);
  std::function<void()> rowsReplaced_;

  IndexedReport& model_;
  JobRunner& runner_;
  std::string path_;
  std::optional<ScanResume> resume_;  // of the reading that filled the model
  bool reading_ = false;
  int fd_ = -1;                          // the model's file, which a continuation reads on
  std::optional<RowMetrics> measuring_;  // rows being measured again
  std::optional<RowMetrics> remeasure_;  // wanted once the reading ends
};

}  // namespace vor::viewer
