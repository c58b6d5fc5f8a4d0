#include "apps/print_report.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string_view>
#include <utility>

#include "viewer/report/report_outcome.h"
#include "viewer/report/show_report.h"
#include "viewer/report/stream_report.h"
#include "viewer/settings/task_names.h"

namespace vor::apps {

namespace {

// A pipe this large lets the reader of the output take a whole batch of lines at one
// wake-up instead of a sixteenth of it.
constexpr int kPipeBytes = 1024 * 1024;

// The lines go straight to the stream's descriptor: they come in batches of megabytes,
// which stdio would only copy once more. A stream without a descriptor is written
// through stdio. The first failed write stops the writing.
class OutputWriter {
 public:
  explicit OutputWriter(std::FILE* out) : out_(out), descriptor_(::fileno(out)) {
    if (descriptor_ < 0) return;
    std::fflush(out_);  // anything the stream holds goes first
    struct stat st {};
    if (::fstat(descriptor_, &st) == 0 && S_ISFIFO(st.st_mode)) ::fcntl(descriptor_, F_SETPIPE_SZ, kPipeBytes);
  }

  void Write(std::string_view bytes) {
    if (descriptor_ < 0) {
      std::fwrite(bytes.data(), 1, bytes.size(), out_);
      return;
    }
    while (!bytes.empty() && error_ == 0) {
      const ssize_t put = ::write(descriptor_, bytes.data(), bytes.size());
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) {
        error_ = put < 0 ? errno : EIO;
        return;
      }
      bytes.remove_prefix(static_cast<std::size_t>(put));
    }
  }

  // The system's error number of the failed write, 0 when every write went well.
  int Error() const { return error_; }

 private:
  std::FILE* out_;
  int descriptor_;
  int error_ = 0;
};

// The report's output is the stream: lines go out as they come, so even a huge report
// needs little memory. The banner alone is held back until the first line of the body,
// or the end of a reading that went well: a report that cannot be read puts nothing
// on the stream before its message.
class StreamOutput final : public vor::viewer::ReportOutput {
 public:
  explicit StreamOutput(std::FILE* out) : writer_(out) {}

  void Clear() override {
    banner_.reset();
    bannerNext_ = true;
  }
  void AppendLines(std::string_view lines) override {
    if (std::exchange(bannerNext_, false)) {
      banner_ = std::string(lines);
      return;
    }
    WriteBanner();
    Write(lines);
  }

  // The end of the load: a banner still held goes out when the report was read.
  void Finish(bool read) {
    if (read) WriteBanner();
    banner_.reset();
  }
  int WriteError() const { return writer_.Error(); }

 private:
  void Write(std::string_view lines) { writer_.Write(lines); }
  void WriteBanner() {
    if (banner_) Write(*banner_);
    banner_.reset();
  }

  OutputWriter writer_;
  bool bannerNext_ = false;            // the first lines after a clear are the banner
  std::optional<std::string> banner_;  // held back until the body or the end
};

}  // namespace

int PrintReport(const std::string& taskPath, std::FILE* out, std::FILE* err, const vor::viewer::LocalClock& clock) {
  // The print path keeps a state of its own: no parameter file is read.
  vor::viewer::ViewerState state;
  vor::viewer::SetTaskFile(state, taskPath);
  StreamOutput view(out);
  const auto outcome = vor::viewer::ReportOutcome::FromLoadResult(vor::viewer::StreamReport(state, view, clock));
  view.Finish(outcome.kind == vor::viewer::ReportOutcome::Kind::Shown);
  if (view.WriteError() != 0 || std::fflush(out) != 0 || std::ferror(out)) {
    const int error = view.WriteError() != 0 ? view.WriteError() : errno;
    std::fprintf(err, "RaportVOR: nie można zapisać raportu na standardowe wyjście (błąd systemu %d)\n", error);
    return 2;
  }
  if (outcome.kind == vor::viewer::ReportOutcome::Kind::NoReportFile) {
    std::fprintf(err, "RaportVOR: brak pliku raportu: %s\n", vor::viewer::ReportFilePath(state).c_str());
    return 1;
  }
  if (outcome.kind != vor::viewer::ReportOutcome::Kind::Shown) {
    std::fprintf(err, "RaportVOR: nie można odczytać pliku raportu: %s\n", vor::viewer::ReportFilePath(state).c_str());
    return 2;
  }
  return 0;
}

}  // namespace vor::apps
