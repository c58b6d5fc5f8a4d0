#pragma once
// Loading the current report into the window and telling the user the outcome.
#include <string>

#include "viewer/report/report_loader.h"
#include "viewer/report/report_outcome.h"
#include "viewer/report/report_view.h"

namespace vor::viewer {

// The state's report file (TaskDir + ReportNameOnDisk) as a full path.
std::string ReportFilePath(const ViewerState& state);

// The message for a report that exists but could not be read, with the file's full path.
std::string UnreadableReportMessage(const std::string& reportPath);

// What the window does with a load's result (LoadReport's): when the report was read the
// caption becomes " Raport: " + TaskName; on an I/O failure a warning box " Błąd!" with
// UnreadableReportMessage; without a report file nothing. Returns the outcome.
ReportOutcome TellLoadResult(const ViewerState& state, ReportView& view, std::int32_t result);

// LoadReport of the state's task into the view's memo, then: when it was read the caption
// becomes " Raport: " + TaskName; on an I/O failure a warning box " Błąd!" with
// UnreadableReportMessage; without a report file nothing. Returns the load's outcome.
// `failedOpen` as for LoadReport.
ReportOutcome ShowReport(ViewerState& state, ReportView& view, const LocalClock& clock = CurrentLocalTime,
                         FailedOpen failedOpen = FailedOpen::ShowBanner);

}  // namespace vor::viewer
