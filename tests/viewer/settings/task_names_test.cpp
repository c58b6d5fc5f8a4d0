/*
 * Tests how a task path is split into task name, task folder and report name, and how the report
 * is then found on disk. SplitTaskPath cuts at the last separator of the chosen PathStyle and
 * replaces the last extension with the report extension. SetTaskFile stores these parts in
 * ViewerState together with a report name cased like the task. ReportNameOnDisk and TaskFileExists
 * then look in TaskDir, or in the working folder when TaskDir is empty, and match names without
 * regard to Latin letter case.
 */
#include "viewer/settings/task_names.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"
#include "viewer/settings/file_name_case.h"

namespace vor::viewer {
namespace {

using testing::TempDir;
using testing::WriteBytes;

struct SplitCase {
  std::string path;
  std::string taskName;
  std::string taskDir;
  std::string reportName;
};

// Splits with ".rpt", the ReportExt the state starts with, and names the path in any failure.
void ExpectSplit(const SplitCase& c, PathStyle style) {
  const TaskFileNames names = SplitTaskPath(c.path, ".rpt", style);
  EXPECT_EQ(names.taskName, c.taskName) << c.path;
  EXPECT_EQ(names.taskDir, c.taskDir) << c.path;
  EXPECT_EQ(names.reportName, c.reportName) << c.path;
}

TEST(SetTaskFile, LinuxPaths) {
  // Under Posix only "/" separates. The last dot starts the extension, so "most." loses only that
  // dot, and a name with no dot simply gains .rpt.
  const SplitCase table[] = {
      {"/home/ala/Zadania/most.vor", "most.vor", "/home/ala/Zadania/", "most.rpt"},
      {"most", "most", "", "most.rpt"},
      {"most.dane.vor", "most.dane.vor", "", "most.dane.rpt"},
      {"most.", "most.", "", "most.rpt"},
      {"../Zadania/Most.VOR", "Most.VOR", "../Zadania/", "Most.rpt"},
      {"/most.rpt", "most.rpt", "/", "most.rpt"},
      {"/home/ala/", "", "/home/ala/", ".rpt"},
      {"", "", "", ".rpt"},
      // "\" and ":" are ordinary characters of a Linux file name.
      {"C:\\Zadania\\most.vor", "C:\\Zadania\\most.vor", "", "C:\\Zadania\\most.rpt"},
      {"dir/C:most.vor", "C:most.vor", "dir/", "C:most.rpt"},
  };
  for (const SplitCase& c : table) ExpectSplit(c, PathStyle::Posix);
}

TEST(SetTaskFile, WindowsPaths) {
  // Windows style cuts after the last backslash or after a drive colon, so "C:most.vor" gets the
  // folder "C:".
  const SplitCase table[] = {
      {"C:\\Zadania\\most.vor", "most.vor", "C:\\Zadania\\", "most.rpt"},
      {"most", "most", "", "most.rpt"},
      {"most.dane.vor", "most.dane.vor", "", "most.dane.rpt"},
      {"most.", "most.", "", "most.rpt"},
      {"C:most.vor", "most.vor", "C:", "most.rpt"},
      {"C:/Zadania/most.vor", "/Zadania/most.vor", "C:", "/Zadania/most.rpt"},  // "/" is no separator
  };
  for (const SplitCase& c : table) ExpectSplit(c, PathStyle::Windows);
}

TEST(TaskNames, InitialValues) {
  const ViewerState state;
  EXPECT_EQ(state.ExeDir, "");
  EXPECT_EQ(state.ShellParFile, "DADivuza.par");
  EXPECT_EQ(state.ViewerParFile, "Raport.par");
  EXPECT_EQ(state.ReportExt, ".rpt");
  EXPECT_EQ(state.TaskName, "Bez_Nazwy.VOR");
  EXPECT_EQ(state.TaskDir, "");
  // "..." means no report has been chosen yet; TaskFileExists never reports it as present.
  EXPECT_EQ(state.ReportName, "...");
}

TEST(SetTaskFile, SetsTheThreeNames) {
  ViewerState state;
  SetTaskFile(state, "/home/ala/most.vor");
  EXPECT_EQ(state.TaskName, "most.vor");
  EXPECT_EQ(state.TaskDir, "/home/ala/");
  EXPECT_EQ(state.ReportName, "most.rpt");
}

TEST(SetTaskFile, TheReportNameInTheTasksCase) {
  // The report extension is written in capitals only when the task's extension has letters and all
  // of them are capitals. "MOST.V1" gives .RPT, while "MOST.123", "Most.Vor" and a missing
  // extension give .rpt.
  const std::pair<std::string, std::string> table[] = {
      {"MOST.VOR", "MOST.RPT"}, {"most.vor", "most.rpt"}, {"Most.Vor", "Most.rpt"},
      {"MOST", "MOST.rpt"},     {"MOST.", "MOST.rpt"},    {"A.B.VOR", "A.B.RPT"},
      {"MOST.V1", "MOST.RPT"},  {"MOST.RPT", "MOST.RPT"}, {"/ZADANIA/MOST.vor", "MOST.rpt"},
      {"MOST.123", "MOST.rpt"},
  };
  for (const auto& [path, name] : table) {
    ViewerState state;
    SetTaskFile(state, path);
    EXPECT_EQ(state.reportNameInTaskCase, name) << path;
  }
}

TEST(FileNameCase, LatinLettersFoldAndEverythingElseMatchesExactly) {
  // Folding lowers Latin letters that have a plain upper/lower pair, Polish letters included, and
  // copies every other character and any byte that is not valid UTF-8 unchanged.
  const std::pair<std::string, std::string> folded[] = {
      {"MOST.RPT", "most.rpt"},
      {"ŁÓDŹ ĄĆĘŃŚŻ", "łódź ąćęńśż"},
      {"ÉTÉ Ÿ ß ×", "été ÿ ß ×"},  // sharp s and the sign stay
      {"İı", "İı"},                // no pair of one another
      {"ДЖ", "ДЖ"},                // outside the Latin letters
      {"A\xC5", "a\xC5"},          // a byte that is not UTF-8 stays
      {"\xC5\x81\xFF", "\xC5\x82\xFF"},
  };
  for (const auto& [name, expected] : folded) EXPECT_EQ(FoldedFileName(name), expected) << name;
  // Comparison is on the folded names, so a trailing blank or a different letter such as Ł against
  // L still counts as a different name.
  EXPECT_TRUE(SameFileNameIgnoringCase("Most.Rpt", "MOST.rpt"));
  EXPECT_FALSE(SameFileNameIgnoringCase("most.rpt", "most.rpt "));
  EXPECT_FALSE(SameFileNameIgnoringCase("Ł", "L"));
}

// One folder layout: the entries to create (a trailing "/" makes a folder), the task name to set,
// and the report name expected back.
struct OnDiskCase {
  const char* name;
  std::vector<std::string> files;
  std::string task;
  std::string report;  // ReportNameOnDisk
};

TEST(ReportNameOnDisk, TheReportWhateverTheCaseOfItsName) {
  // Order shown by the rows: the exact ReportName if that file exists, then the name in the task's
  // case, then a single case-insensitive match. With several matches and neither preferred name
  // present, or with no matching regular file, ReportName itself is returned.
  const std::vector<OnDiskCase> cases = {
      {"the exact name", {"most.rpt", "MOST.RPT"}, "most.vor", "most.rpt"},
      {"only capitals on disk", {"MOST.RPT"}, "most.vor", "MOST.RPT"},
      {"a report chosen itself", {"MOST.RPT"}, "MOST.RPT", "MOST.RPT"},
      {"a task without extension", {"MOST.RPT"}, "most", "MOST.RPT"},
      {"Polish letters", {"ŁÓDŹ.RPT"}, "łódź.vor", "ŁÓDŹ.RPT"},
      {"several: the task's case", {"most.rpt", "MOST.RPT", "Most.Rpt"}, "MOST.VOR", "MOST.RPT"},
      {"several: the exact name first", {"most.rpt", "MOST.rpt", "MOST.RPT"}, "MOST.vor", "MOST.rpt"},
      {"several, none in the task's case", {"most.rpt", "MOST.RPT"}, "Most.vor", "Most.rpt"},
      {"no such name", {"MOSTY.RPT", "most.rpt.bak"}, "most.vor", "most.rpt"},
      {"only a folder of that name", {"MOST.RPT/"}, "most.vor", "most.rpt"},
  };
  for (const OnDiskCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    for (const std::string& file : c.files) {
      if (file.ends_with('/')) {
        std::filesystem::create_directory(dir / file);
      } else {
        WriteBytes(dir / file, "x");
      }
    }
    ViewerState state;
    SetTaskFile(state, dir / c.task);
    EXPECT_EQ(ReportNameOnDisk(state), c.report);
  }
}

TEST(ReportNameOnDisk, ABareTaskNameLooksInTheWorkingFolder) {
  TempDir dir;
  WriteBytes(dir / "MOST.RPT", "x");
  WriteBytes(dir / "...", "a file that happens to be named ...");
  const auto previous = std::filesystem::current_path();
  // With no folder in the task path the lookup uses the working folder. The test therefore moves
  // into the scratch folder and moves back before any check runs.
  std::filesystem::current_path(dir.Dir());
  ViewerState state;
  const std::string noReport = ReportNameOnDisk(state);
  SetTaskFile(state, "most.vor");
  const std::string report = ReportNameOnDisk(state);
  std::filesystem::current_path(previous);
  EXPECT_EQ(noReport, "...");
  EXPECT_EQ(report, "MOST.RPT");
}

TEST(UpdateExeDir, ProgramDirectories) {
  const std::pair<std::string, std::string> posix[] = {
      {"/usr/bin/RaportVOR", "/usr/bin/"},
      {"/RaportVOR", "/"},
      {"/opt/MIRT VOR/RaportVOR", "/opt/MIRT VOR/"},
      {"/opt/C:\\x/RaportVOR", "/opt/C:\\x/"},
  };
  for (const auto& [path, dir] : posix) EXPECT_EQ(ProgramDirOf(path, PathStyle::Posix), dir);
  // A bare drive prefix gains a backslash, and a network path keeps its server and share as the
  // folder.
  const std::pair<std::string, std::string> windows[] = {
      {"C:\\MIRT\\RaportVOR.EXE", "C:\\MIRT\\"},
      {"C:\\RaportVOR.EXE", "C:\\\\"},  // a drive's root keeps its backslash
      {"C:RaportVOR.EXE", "C:\\"},
      {"\\\\serwer\\suite\\RaportVOR.EXE", "\\\\serwer\\suite\\"},
  };
  for (const auto& [path, dir] : windows) EXPECT_EQ(ProgramDirOf(path, PathStyle::Windows), dir);
}

TEST(UpdateExeDir, IsTheRunningProgramsDirectory) {
  ViewerState state;
  UpdateExeDir(state);
  EXPECT_EQ(state.ExeDir, std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/");
}

TEST(TaskFileExists, OnlyForRegularFiles) {
  TempDir dir;
  WriteBytes(dir / "most.rpt", "x");
  std::filesystem::create_directory(dir / "katalog.rpt");
  std::filesystem::create_symlink(dir / "most.rpt", dir / "link.rpt");
  std::filesystem::create_symlink(dir / "gone.rpt", dir / "broken.rpt");
  ViewerState state;
  SetTaskFile(state, dir / "most.vor");
  // A symlink counts when it leads to a regular file. Folders, dangling links, absent names and
  // names with an embedded NUL do not count.
  EXPECT_TRUE(TaskFileExists(state, "most.rpt"));
  EXPECT_TRUE(TaskFileExists(state, "link.rpt"));
  EXPECT_FALSE(TaskFileExists(state, "katalog.rpt"));
  EXPECT_FALSE(TaskFileExists(state, "broken.rpt"));
  EXPECT_FALSE(TaskFileExists(state, "gone.rpt"));
  // Cut at the NUL, this name would be the existing most.rpt, so the check must use all ten bytes.
  EXPECT_FALSE(TaskFileExists(state, std::string("most.rpt\0x", 10)));
}

TEST(TaskFileExists, NeverForTheInitialNoReportName) {
  TempDir dir;
  WriteBytes(dir / "...", "a file that happens to be named ...");
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(dir.Dir());
  const ViewerState state;
  const bool exists = TaskFileExists(state, state.ReportName);
  std::filesystem::current_path(previous);
  EXPECT_FALSE(exists);
}

}  // namespace
}  // namespace vor::viewer
