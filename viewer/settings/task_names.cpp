#include "viewer/settings/task_names.h"

#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <vector>

#include "common/files/embedded_nul.h"

namespace vor::viewer {

namespace {

// The running program's full path, or empty text when the system does not tell.
std::string ProgramPath() {
  std::vector<char> buffer(4096);
  while (true) {
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) return {};
    if (static_cast<std::size_t>(length) < buffer.size())
      return std::string(buffer.data(), static_cast<std::size_t>(length));
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace

void UpdateExeDir(ViewerState& state) {
  const std::string path = ProgramPath();
  if (path.empty()) return;
  state.ExeDir = ProgramDirOf(path);
}

TaskFileNames SplitTaskPath(std::string_view path, std::string_view reportExt, PathStyle style) {
  const std::optional<std::size_t> last = LastSeparator(path, style);
  const std::size_t nameStart = last ? *last + 1 : 0;
  TaskFileNames names;
  names.taskName = std::string(path.substr(nameStart));
  names.taskDir = std::string(path.substr(0, nameStart));
  const std::size_t dot = names.taskName.rfind('.');
  names.reportName = names.taskName.substr(0, dot);
  names.reportName += reportExt;
  return names;
}

void SetTaskFile(ViewerState& state, std::string_view path) {
  TaskFileNames names = SplitTaskPath(path, state.ReportExt);
  state.TaskName = std::move(names.taskName);
  state.TaskDir = std::move(names.taskDir);
  state.ReportName = std::move(names.reportName);
}

bool TaskFileExists(const ViewerState& state, std::string_view name) {
  // On Linux "..." is a legal file name; the initial state must still mean no report.
  if (state.TaskDir.empty() && name == kNoReportName) return false;
  const std::string path = state.TaskDir + std::string(name);
  if (vor::files::HasEmbeddedNul(path)) return false;
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace vor::viewer
