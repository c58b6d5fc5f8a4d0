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
};
// What SetTaskFile derives from a path: name after the last separator, the
// directory up to and including it, and the name with its extension (from the
// last full stop) replaced by reportExt, or reportExt appended.
TaskFileNames SplitTaskPath(std::string_view path, std::string_view reportExt, PathStyle style = kNativePathStyle);

// Sets TaskName, TaskDir and ReportName from a task file path. Checks nothing.
void SetTaskFile(ViewerState& state, std::string_view path);

// True when TaskDir + name is an existing regular file (following links; a
// directory, a broken link or anything else: false). The initial "no report"
// state (empty TaskDir, name "...") is never a file.
bool TaskFileExists(const ViewerState& state, std::string_view name);

}  // namespace vor::viewer
