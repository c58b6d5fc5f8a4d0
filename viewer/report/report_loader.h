#pragma once
// Loading the current task's report into the memo: the banner, then the body lines
// after the solver's header, filtered and decoded, up to the first end marker.
#include <QDateTime>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "viewer/report/report_output.h"
#include "viewer/settings/viewer_state.h"

namespace vor::viewer {

// Lines of the solver's header, never shown.
inline constexpr int ReportHeaderLines = 14;

// A body line whose first 43 bytes equal one of these ends the report; it is not shown.
inline constexpr std::array<std::string_view, 3> ReportEndMarkers = {
    "VOR> VOR> VOR> VOR> VOR> VOR> VOR> VOR> VOR",
    "WYKONANO WSZYSTKIE KOMENDY ZAPISANE W PLIKU",
    "CZY CHCESZ ZAKONCZYC PRACE  ? [Y/N]  CZY  C",
};

// Body lines are handed to the output once this many bytes of them have gathered, before
// a line too long to join them, and at the end.
inline constexpr std::size_t kReportOutputBatchBytes = 1024 * 1024;

// The local date and time for the banner; tests give a fixed one.
using LocalClock = std::function<QDateTime()>;
QDateTime CurrentLocalTime();

// True when `line` begins with one of the ReportEndMarkers.
bool IsReportEnd(std::string_view line);

// What a report file that exists but cannot be opened does to the output. A report
// loaded afresh clears it to the banner; the report on screen loaded again leaves its
// text where the user is reading it.
enum class FailedOpen { ShowBanner, KeepOutput };

// Fills `output` from the report of the state's current task (in TaskDir, ReportNameOnDisk) and returns
// -1 when there is no report file (`output` is not touched), 0 when it was read without
// an I/O error, otherwise the I/O error code recorded while reading it (`output` then
// holds the banner and the lines read before the failure, or with FailedOpen::KeepOutput
// and a file that could not be opened what it held before). The code is taken from the
// state's I/O error record, which the load leaves clear.
std::int32_t LoadReport(ViewerState& state, ReportOutput& output, const LocalClock& clock = CurrentLocalTime,
                        FailedOpen failedOpen = FailedOpen::ShowBanner);

}  // namespace vor::viewer
