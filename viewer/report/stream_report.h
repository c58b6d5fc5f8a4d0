#pragma once
// Loading the current task's report for an output that passes the lines on as they
// come (the headless printer): what LoadReport shows, but the body read in large
// blocks, in pieces on two threads (report_body_pieces.h).
#include <cstdint>

#include "viewer/report/report_loader.h"
#include "viewer/report/report_output.h"
#include "viewer/settings/viewer_state.h"

namespace vor::viewer {

// The lines and the result of LoadReport(state, output, clock, FailedOpen::ShowBanner)
// for an output without a ReportText. The lines may be handed over from another thread,
// one AppendLines at a time.
std::int32_t StreamReport(ViewerState& state, ReportOutput& output, const LocalClock& clock = CurrentLocalTime);

}  // namespace vor::viewer
