/*
 * Reads the shell parameter file beside the program: five program paths, each line followed by one
 * that is skipped. Then each of four entries that is exactly "*" is replaced by a default in the
 * program folder. A file that cannot be opened leaves the entries as they were. A failure partway
 * through raises IoError.
 */
#include "viewer/settings/shell_params.h"

#include <array>
#include <string_view>

#include "viewer/settings/io_error.h"
#include "viewer/settings/path_rules.h"
#include "viewer/settings/task_names.h"
#include "viewer/settings/text_file.h"

namespace vor::viewer {

namespace {

constexpr std::string_view kDefaultProgram = "*";

// The solver lives in its own folder "MIRT" under the program directory.
std::string SolverDefault() { return std::string("MIRT") + PathDelimiter() + "VOR.EXE"; }

void ResolveDefault(std::string& entry, const std::string& exeDir, const std::string& programName) {
  if (entry == kDefaultProgram) entry = exeDir + programName;
}

}  // namespace

void LoadShellParams(ViewerState& state) {
  // ExeDir must be current first, as the file's path is built from it.
  UpdateExeDir(state);
  ReadShellParams(state);
}

void ReadShellParams(ViewerState& state) {
  IoErrorRecord& io = state.IoResult;
  TextFile file(io);
  file.OpenForReading(state.ExeDir + state.ShellParFile);
  // Take clears an open failure so no later Test raises it; a missing file is not an error here.
  if (io.Take() == IoOk) {
    const std::array<std::string*, 5> entries = {&state.EditorPath, &state.SolverPath, &state.ViewerPath,
                                                 &state.RunnerPath, &state.CalculatorPath};
    for (std::string* entry : entries) {
      file.ReadLine(*entry);
      file.SkipLine();
      // Throws on the first failed read, skipping the remaining entries and the defaults below.
      io.Test();
    }
    file.Close();
    io.Test();
  }
  // The editor has no default: its "*" stays.
  ResolveDefault(state.SolverPath, state.ExeDir, SolverDefault());
  // Only an entry that is exactly "*" changes: with ExeDir "/opt/vor/", it becomes
  // "/opt/vor/RaportVOR.EXE".
  ResolveDefault(state.ViewerPath, state.ExeDir, "RaportVOR.EXE");
  ResolveDefault(state.RunnerPath, state.ExeDir, "RunVOR.EXE");
  ResolveDefault(state.CalculatorPath, state.ExeDir, "VORkulator.EXE");
}

}  // namespace vor::viewer
