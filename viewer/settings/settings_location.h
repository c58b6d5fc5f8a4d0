#pragma once
// Where the viewer settings file is read and written. A portable copy (a build
// tree, a folder of its own) keeps it beside the program. An installed copy,
// or one whose folder it may not write, never writes there: it writes the
// per-user file ($XDG_CONFIG_HOME/RaportVOR/, or ~/.config/RaportVOR/
// without it) and reads that file when it exists, otherwise the one beside
// the program when it exists and is readable (an install may ship one).
#include <string>
#include <vector>

#include "viewer/settings/viewer_state.h"

namespace vor::viewer {

struct SettingsFilePlaces {
  std::string read;   // full path
  std::string write;  // full path; empty when there is nowhere to save
};

// The folders an install puts the program in, known when it was built.
std::vector<std::string> InstalledProgramDirs();

// The places for the state's ExeDir and ViewerParFile and the environment.
SettingsFilePlaces ViewerSettingsFiles(const ViewerState& state,
                                       const std::vector<std::string>& installedDirs = InstalledProgramDirs());

// Creates a missing directory (and its parents) for saving; true when it exists.
bool MakeSettingsDir(const std::string& dir);

}  // namespace vor::viewer
