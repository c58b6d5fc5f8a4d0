/*
 * Tests ReadShellParams, which takes up to five whole lines of DADivuza.par in ExeDir as the
 * editor, solver, viewer, runner and calculator entries. A missing or unreadable file keeps the
 * defaults, where each of the last four becomes a fixed name under ExeDir. A line that is exactly
 * "*" also selects the default, and entries past the end of a short file are left empty.
 * LoadShellParams first finds the program's own folder and then reads.
 */
#include "viewer/settings/shell_params.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/support/temp_dir.h"
#include "viewer/settings/io_error.h"
#include "viewer/settings/task_names.h"

namespace vor::viewer {
namespace {

using testing::TempDir;
using testing::WriteBytes;

class ShellParams : public ::testing::Test {
 protected:
  // ExeDir must point at the scratch folder before ReadShellParams runs, because that is where it
  // looks for the file.
  void SetUp() override { state_.ExeDir = dir_.Dir(); }
  void WriteParFile(const std::string& bytes) { WriteBytes(dir_ / "DADivuza.par", bytes); }
  // Builds the expected default path: the scratch folder joined with the program name.
  std::string InDir(const std::string& name) const { return dir_ / name; }

  ViewerState state_;
  TempDir dir_;
};

TEST_F(ShellParams, InitialValues) {
  EXPECT_EQ(state_.EditorPath, "Notepad.EXE");
  for (const std::string* entry :
       {&state_.SolverPath, &state_.ViewerPath, &state_.RunnerPath, &state_.CalculatorPath}) {
    EXPECT_EQ(*entry, "*");
  }
}

TEST_F(ShellParams, WithoutAFileTheDefaultsApply) {
  ReadShellParams(state_);
  EXPECT_EQ(state_.IoResult.Take(), IoOk);
  EXPECT_EQ(state_.EditorPath, "Notepad.EXE");
  EXPECT_EQ(state_.SolverPath, InDir("MIRT/VOR.EXE"));
  EXPECT_EQ(state_.ViewerPath, InDir("RaportVOR.EXE"));
  EXPECT_EQ(state_.RunnerPath, InDir("RunVOR.EXE"));
  EXPECT_EQ(state_.CalculatorPath, InDir("VORkulator.EXE"));
}

TEST_F(ShellParams, AFileThatCannotBeOpenedIsIgnored) {
  // A folder stands under the parameter file's name, so opening it fails, yet IoResult is left
  // clear and the defaults stay.
  ASSERT_EQ(::mkdir((dir_ / "DADivuza.par").c_str(), 0700), 0);
  ReadShellParams(state_);
  EXPECT_EQ(state_.IoResult.Take(), IoOk);
  EXPECT_EQ(state_.EditorPath, "Notepad.EXE");
  EXPECT_EQ(state_.SolverPath, InDir("MIRT/VOR.EXE"));
}

TEST_F(ShellParams, WholeLinesAreTakenAndNoProgramIsRun) {
  // A program named in the file must never be started: this one would leave a mark.
  const std::string script = dir_ / "run me.sh";
  WriteBytes(script, "#!/bin/sh\ntouch '" + (dir_ / "started") + "'\n");
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  // The first line keeps its blanks, the fourth line is empty, and the sixth line lies beyond the
  // five entries.
  WriteParFile(" vim -y \r\n" + script + "\r\n/opt/vor/RaportVOR\r\n\r\nC:\\VOR\\kalk.exe\r\nsixth\r\n");
  ReadShellParams(state_);
  EXPECT_EQ(state_.EditorPath, " vim -y ");
  EXPECT_EQ(state_.SolverPath, script);
  EXPECT_EQ(state_.ViewerPath, "/opt/vor/RaportVOR");
  EXPECT_EQ(state_.RunnerPath, "");
  EXPECT_EQ(state_.CalculatorPath, "C:\\VOR\\kalk.exe");
  EXPECT_FALSE(std::filesystem::exists(dir_ / "started"));
}

TEST_F(ShellParams, ThreeLines) {
  WriteParFile("ed\r\n*\r\nview\r\n");
  ReadShellParams(state_);
  EXPECT_EQ(state_.IoResult.Take(), IoOk);
  EXPECT_EQ(state_.EditorPath, "ed");
  EXPECT_EQ(state_.SolverPath, InDir("MIRT/VOR.EXE"));
  EXPECT_EQ(state_.ViewerPath, "view");
  EXPECT_EQ(state_.RunnerPath, "");  // empty is not the star: no default
  EXPECT_EQ(state_.CalculatorPath, "");
}

TEST_F(ShellParams, OnlyALoneStarMeansTheDefault) {
  // Only the fourth line counts as the star: its CR is dropped, leaving a lone "*", while a blank
  // or tab beside the star is kept.
  WriteParFile("*\n* \n *\n*\r\n\t*\n");
  ReadShellParams(state_);
  EXPECT_EQ(state_.EditorPath, "*");  // the editor has no default
  EXPECT_EQ(state_.SolverPath, "* ");
  EXPECT_EQ(state_.ViewerPath, " *");
  EXPECT_EQ(state_.RunnerPath, InDir("RunVOR.EXE"));
  EXPECT_EQ(state_.CalculatorPath, "\t*");
}

TEST_F(ShellParams, EofByteEndsTheEntries) {
  // The 1A byte right after the star ends the data, so the second entry is a lone star and every
  // later entry is empty.
  WriteParFile("ed\r\n*\x1A\r\nview\r\n");
  ReadShellParams(state_);
  EXPECT_EQ(state_.EditorPath, "ed");
  EXPECT_EQ(state_.SolverPath, InDir("MIRT/VOR.EXE"));
  EXPECT_EQ(state_.ViewerPath, "");
}

TEST(LoadShellParams, LooksNextToTheProgram) {
  ViewerState state;
  LoadShellParams(state);
  // The folder comes from the real executable through /proc/self/exe, so the calculator default is
  // placed there as well.
  const std::string programDir = std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/";
  EXPECT_EQ(state.ExeDir, programDir);
  EXPECT_EQ(state.CalculatorPath, programDir + "VORkulator.EXE");
}

}  // namespace
}  // namespace vor::viewer
