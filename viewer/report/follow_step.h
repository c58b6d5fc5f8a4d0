#pragma once
// Following a report that its writer appends to: from where the last scan ended and
// the file as it is now, whether to scan only what was added, do nothing, or load the
// whole report again.
#include <string>

#include "viewer/report/report_scan.h"

namespace vor::viewer {

enum class FollowStep {
  Continue,    // the same file, grown, the part read unchanged: scan from resume.next
  NothingNew,  // the same file and nothing to show: unchanged, or its body had ended
  LoadAgain,   // shorter, replaced or rewritten (or it cannot be looked at)
};

// `fd` is the file now at the report's path, open for reading.
FollowStep NextFollowStep(const ScanResume& resume, int fd);
// The same for the file at `path`; a missing file is loaded again (and found missing).
FollowStep NextFollowStep(const ScanResume& resume, const std::string& path);

}  // namespace vor::viewer
