#pragma once
// Everything the viewer keeps while it runs: its own directory, the current
// task and the report that belongs to it, the file names of its two parameter
// files, the five program paths of the shell parameter file, the persisted
// font and window bounds, the I/O error record and whether the start-up has
// run. The window owns one and hands it to every file and report operation;
// nothing of the viewer is global. Names are byte strings (file names as the
// system gives them).
#include <string>
#include <string_view>

#include "viewer/settings/io_error.h"
#include "viewer/settings/viewer_settings_record.h"

namespace vor::viewer {

// The report name that stands for no report at all (the initial ReportName).
inline constexpr std::string_view kNoReportName = "...";

struct ViewerState {
  std::string ExeDir;  // program directory ending in its delimiter; empty until UpdateExeDir
  std::string ShellParFile = "DADivuza.par";
  std::string ViewerParFile = "Raport.par";
  std::string ReportExt = ".rpt";
  std::string ReportName{kNoReportName};   // file name of the current report
  std::string TaskName = "Bez_Nazwy.VOR";  // file name of the current task
  std::string TaskDir;                     // directory of the current task with its final separator
  // ReportName as the task's case would spell it (task_names.h): which of
  // several names that differ only in letter case is the report.
  std::string reportNameInTaskCase{kNoReportName};

  // The shell parameter file's entries (shell_params.h).
  std::string EditorPath = "Notepad.EXE";
  std::string SolverPath = "*";
  std::string ViewerPath = "*";
  std::string RunnerPath = "*";
  std::string CalculatorPath = "*";

  ViewerSettingsRecord ViewerSettings;
  IoErrorRecord IoResult;
  bool StartupDone = false;  // the window's start-up runs once, on its first paint
};

}  // namespace vor::viewer
