#include "apps/print_report.h"

#include <cerrno>
#include <optional>
#include <string_view>
#include <utility>

#include "viewer/report/show_report.h"
#include "viewer/settings/task_names.h"

namespace vor::apps {

namespace {

// The report's output is the stream: lines go out as they come, so even a huge report
// needs little memory. The banner alone is held back until the first line of the body,
// or the end of a reading that went well: a report that cannot be read puts nothing
// on the stream before its message.
class StreamView final : public vor::viewer::ReportView, public vor::viewer::ReportOutput {
 public:
  explicit StreamView(std::FILE* out) : out_(out) {}

  vor::viewer::ReportOutput& Output() override { return *this; }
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
  void SetCaption(const std::string&) override {}
  // The printer says what went wrong in its own words, once the load is over.
  void ShowWarningBox(const std::string&, const std::string&) override {}

  // The end of the load: a banner still held goes out when the report was read.
  void Finish(bool read) {
    if (read) WriteBanner();
    banner_.reset();
  }

 private:
  void Write(std::string_view lines) { std::fwrite(lines.data(), 1, lines.size(), out_); }
  void WriteBanner() {
    if (banner_) Write(*banner_);
    banner_.reset();
  }

  std::FILE* out_;
  bool bannerNext_ = false;            // the first lines after a clear are the banner
  std::optional<std::string> banner_;  // held back until the body or the end
};

}  // namespace

int PrintReport(const std::string& taskPath, std::FILE* out, std::FILE* err, const vor::viewer::LocalClock& clock) {
  // The print path keeps a state of its own: no parameter file is read.
  vor::viewer::ViewerState state;
  vor::viewer::SetTaskFile(state, taskPath);
  StreamView view(out);
  const vor::viewer::ReportOutcome outcome = vor::viewer::ShowReport(state, view, clock);
  view.Finish(outcome.kind == vor::viewer::ReportOutcome::Kind::Shown);
  if (std::fflush(out) != 0 || std::ferror(out)) {
    std::fprintf(err, "RaportVOR: nie można zapisać raportu na standardowe wyjście (błąd systemu %d)\n", errno);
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
