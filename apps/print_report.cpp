#include "apps/print_report.h"

#include <cerrno>

#include "viewer/report/show_report.h"
#include "viewer/settings/task_names.h"

namespace vor::apps {

namespace {

// The report's output is the stream: lines go out as they come, so even a huge report
// needs little memory. A load clears the output before its first line, when nothing
// has been written yet.
class StreamView final : public vor::viewer::ReportView, public vor::viewer::ReportOutput {
 public:
  StreamView(std::FILE* out, std::FILE* err) : out_(out), err_(err) {}

  vor::viewer::ReportOutput& Output() override { return *this; }
  void Clear() override {}
  void AppendLines(std::string_view lines) override { std::fwrite(lines.data(), 1, lines.size(), out_); }
  void SetCaption(const std::string&) override {}
  void ShowWarningBox(const std::string&, const std::string& text) override {
    std::fprintf(err_, "%s\n", text.c_str());
  }

 private:
  std::FILE* out_;
  std::FILE* err_;
};

}  // namespace

int PrintReport(const std::string& taskPath, std::FILE* out, std::FILE* err, const vor::viewer::LocalClock& clock) {
  // The print path keeps a state of its own: no parameter file is read.
  vor::viewer::ViewerState state;
  vor::viewer::SetTaskFile(state, taskPath);
  StreamView view(out, err);
  const vor::viewer::ReportOutcome outcome = vor::viewer::ShowReport(state, view, clock);
  if (std::fflush(out) != 0 || std::ferror(out)) {
    std::fprintf(err, "RaportVOR: nie można zapisać raportu na standardowe wyjście (błąd systemu %d)\n", errno);
    return 2;
  }
  if (outcome.kind == vor::viewer::ReportOutcome::Kind::NoReportFile) {
    std::fprintf(err, "RaportVOR: brak pliku raportu: %s\n", vor::viewer::ReportFilePath(state).c_str());
    return 1;
  }
  return outcome.kind == vor::viewer::ReportOutcome::Kind::Shown ? 0 : 2;
}

}  // namespace vor::apps
