/*
 * Works out the program's own directory from /proc/self/exe, splits a task path into directory,
 * task name and two spellings of the report name, and tests names in TaskDir for regular files.
 * ReportNameOnDisk ties these together. Once SetTaskFile has filled the state, it tries the exact
 * report name first. Only then does it list TaskDir for names that differ in letter case, each
 * checked with TaskFileExists.
 */
#include "viewer/settings/task_names.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "common/files/embedded_nul.h"
#include "viewer/settings/file_name_case.h"

namespace vor::viewer {

namespace {

// The running program's full path, or empty text when the system does not tell.
std::string ProgramPath() {
  // readlink adds no terminating NUL and silently cuts a long path to the buffer size. A result
  // that fills the buffer may therefore be cut, so it is retried with twice the room (4096, then
  // 8192, and so on).
  std::vector<char> buffer(4096);
  while (true) {
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) return {};
    if (static_cast<std::size_t>(length) < buffer.size())
      return std::string(buffer.data(), static_cast<std::size_t>(length));
    buffer.resize(buffer.size() * 2);
  }
}

bool IsCapital(char c) { return c >= 'A' && c <= 'Z'; }
bool IsSmall(char c) { return c >= 'a' && c <= 'z'; }

// An extension with letters, all of them capitals («.VOR», «.RPT»).
bool WrittenInCapitals(std::string_view extension) {
  return std::ranges::any_of(extension, IsCapital) && std::ranges::none_of(extension, IsSmall);
}

std::string InCapitals(std::string_view text) {
  std::string capitals(text);
  for (char& c : capitals) {
    if (IsSmall(c)) c = static_cast<char>(c - 'a' + 'A');
  }
  return capitals;
}

// The regular files of TaskDir whose names differ from `name` only in letter case.
std::vector<std::string> NamesIgnoringCase(const ViewerState& state, std::string_view name) {
  std::vector<std::string> names;
  // A NUL inside the text would end the path early at the system call and name a different
  // directory, so no listing is made.
  if (vor::files::HasEmbeddedNul(state.TaskDir)) return names;
  const std::filesystem::path dir =
      state.TaskDir.empty() ? std::filesystem::path(".") : std::filesystem::path(state.TaskDir);
  std::error_code error;
  // A listing error ends the loop quietly; the names found before it are still returned.
  for (std::filesystem::directory_iterator entry(dir, error), end; !error && entry != end; entry.increment(error)) {
    std::string entryName = entry->path().filename().string();
    if (SameFileNameIgnoringCase(entryName, name) && TaskFileExists(state, entryName)) {
      names.push_back(std::move(entryName));
    }
  }
  return names;
}

}  // namespace

void UpdateExeDir(ViewerState& state) {
  const std::string path = ProgramPath();
  if (path.empty()) return;
  state.ExeDir = ProgramDirOf(path);
}

TaskFileNames SplitTaskPath(std::string_view path, std::string_view reportExt, PathStyle style) {
  const std::optional<std::size_t> last = LastSeparator(path, style);
  // Without a separator the whole path is the name and the directory is empty.
  const std::size_t nameStart = last ? *last + 1 : 0;
  TaskFileNames names;
  names.taskName = std::string(path.substr(nameStart));
  names.taskDir = std::string(path.substr(0, nameStart));
  const std::size_t dot = names.taskName.rfind('.');
  // Example: "/data/MOST.VOR" with ".rpt" gives taskName "MOST.VOR", taskDir "/data/", dot 4, base
  // "MOST" and reportName "MOST.rpt"; its extension being in capitals, the task-case name is
  // "MOST.RPT". A name with no full stop keeps all of it as base, so "most" gives "most.rpt".
  const std::string base = names.taskName.substr(0, dot);
  names.reportName = base + std::string(reportExt);
  const bool capitals = dot != std::string::npos && WrittenInCapitals(std::string_view(names.taskName).substr(dot));
  names.reportNameInTaskCase = capitals ? base + InCapitals(reportExt) : names.reportName;
  return names;
}

void SetTaskFile(ViewerState& state, std::string_view path) {
  TaskFileNames names = SplitTaskPath(path, state.ReportExt);
  state.TaskName = std::move(names.taskName);
  state.TaskDir = std::move(names.taskDir);
  state.ReportName = std::move(names.reportName);
  state.reportNameInTaskCase = std::move(names.reportNameInTaskCase);
}

bool TaskFileExists(const ViewerState& state, std::string_view name) {
  // On Linux "..." is a legal file name; the initial state must still mean no report.
  if (state.TaskDir.empty() && name == kNoReportName) return false;
  const std::string path = state.TaskDir + std::string(name);
  if (vor::files::HasEmbeddedNul(path)) return false;
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string ReportNameOnDisk(const ViewerState& state) {
  const bool noReport = state.TaskDir.empty() && state.ReportName == kNoReportName;
  // The exact name wins without listing the directory. The initial no-report state also returns
  // here, so it never scans the current directory.
  if (noReport || TaskFileExists(state, state.ReportName)) return state.ReportName;
  const std::vector<std::string> names = NamesIgnoringCase(state, state.ReportName);
  if (names.size() == 1) return names.front();
  // Example: TaskDir holds "Most.RPT" and "MOST.RPT" and ReportName "MOST.rpt" is absent. Both
  // names match, so the one equal to "MOST.RPT" is chosen. Had neither matched that spelling,
  // ReportName would be returned though it is no file.
  if (std::ranges::find(names, state.reportNameInTaskCase) != names.end()) return state.reportNameInTaskCase;
  return state.ReportName;
}

std::string ReportNameOnDisk(const TaskFileNames& names) {
  // Only the three fields the state overload reads are set; the rest keep their defaults and are
  // not looked at.
  ViewerState state;
  state.TaskDir = names.taskDir;
  state.ReportName = names.reportName;
  state.reportNameInTaskCase = names.reportNameInTaskCase;
  return ReportNameOnDisk(state);
}

}  // namespace vor::viewer
