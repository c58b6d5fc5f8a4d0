/*
 * Shows a report by running LoadReport into the view's output and turning its result code into a
 * caption or a warning box.
 */
#include "viewer/report/show_report.h"

#include <filesystem>
#include <system_error>

#include "viewer/settings/task_names.h"
#include "viewer/settings/viewer_state.h"

namespace vor::viewer {
namespace {

std::string FullPath(const std::string& path) {
  std::error_code error;
  const std::filesystem::path full = std::filesystem::absolute(path, error);
  // When the path cannot be made absolute, it is returned as given.
  return error ? path : full.string();
}

}  // namespace

std::string ReportFilePath(const ViewerState& state) { return FullPath(state.TaskDir + ReportNameOnDisk(state)); }

std::string UnreadableReportMessage(const std::string& reportPath) {
  return "Nie można odnaleźć pliku raportu: " + FullPath(reportPath);
}

ReportOutcome ShowReport(ViewerState& state, ReportView& view, const LocalClock& clock, FailedOpen failedOpen) {
  return TellLoadResult(state, view, LoadReport(state, view.Output(), clock, failedOpen));
}

ReportOutcome TellLoadResult(const ViewerState& state, ReportView& view, std::int32_t result) {
  const ReportOutcome outcome = ReportOutcome::FromLoadResult(result);
  // Outcomes other than Shown and IoFailure change nothing in the window.
  if (outcome.kind == ReportOutcome::Kind::Shown) {
    view.SetCaption(" Raport: " + state.TaskName);
  } else if (outcome.kind == ReportOutcome::Kind::IoFailure) {
    // The path is built again from the state, not taken from the load.
    view.ShowWarningBox(" Błąd!", UnreadableReportMessage(ReportFilePath(state)));
  }
  return outcome;
}

}  // namespace vor::viewer
