#pragma once
// The current task and the report that belongs to it, and the program's own
// directory: the names of the viewer's state (viewer_state.h) and the
// operations that set or test them.
#include <string>
#include <string_view>

#include "viewer/settings/path_rules.h"
#include "viewer/settings/viewer_state.h"

namespace vor::viewer {

// Sets ExeDir from the running program's path (/proc/self/exe on Linux).
// When that path cannot be had, ExeDir keeps its value.
void UpdateExeDir(ViewerState& state);

struct TaskFileNames {
  std::string taskName;
  std::string taskDir;
  std::string reportName;
  std::string reportNameInTaskCase;
};
// What SetTaskFile derives from a path: name after the last separator, the
// directory up to and including it, and the name with its extension (from the
// last full stop) replaced by reportExt, or reportExt appended. The report
// name in the task's case has reportExt in capitals when the task's extension
// is written in capitals («MOST.VOR» gives «MOST.RPT»), else it is reportName.
TaskFileNames SplitTaskPath(std::string_view path, std::string_view reportExt, PathStyle style = kNativePathStyle);

// Sets TaskName, TaskDir, ReportName and the report name in the task's case
// from a task file path. Checks nothing.
void SetTaskFile(ViewerState& state, std::string_view path);

// True when TaskDir + name is an existing regular file (following links; a
// directory, a broken link or anything else: false). The initial "no report"
// state (empty TaskDir, name "...") is never a file.
bool TaskFileExists(const ViewerState& state, std::string_view name);

// The report's file name as TaskDir holds it. The solver's platform does not
// tell «MOST.RPT» from «most.rpt», so when ReportName is no file there, the
// one file of TaskDir whose name differs from it only in letter case is the
// report; of several such files, the one spelled in the task's case, else
// none. Without any, ReportName (a report that may still come).
std::string ReportNameOnDisk(const ViewerState& state);
// The same for the names of a task that need not be the current one.
std::string ReportNameOnDisk(const TaskFileNames& names);

}  // namespace vor::viewer
