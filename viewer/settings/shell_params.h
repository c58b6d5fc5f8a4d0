#pragma once
// The suite shell's parameter file: five program paths, one a line. The viewer
// reads it at start-up and never uses the entries further; it runs none of them.
#include "viewer/settings/viewer_state.h"

namespace vor::viewer {

// UpdateExeDir, then ReadShellParams.
void LoadShellParams(ViewerState& state);
// Reads ExeDir + ShellParFile into the state's five entries (EditorPath,
// SolverPath, ViewerPath, RunnerPath, CalculatorPath) (a missing or unopenable
// file is ignored; a later read or close failure raises IoError), then turns
// entries 2 to 5 that are exactly "*" into ExeDir + the suite's default
// program ("MIRT/VOR.EXE", "RaportVOR.EXE", "RunVOR.EXE", "VORkulator.EXE").
void ReadShellParams(ViewerState& state);

}  // namespace vor::viewer
