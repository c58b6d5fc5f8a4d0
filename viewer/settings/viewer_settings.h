#pragma once
// The viewer's persisted font and window bounds, and the settings file that
// keeps them: three CR LF lines, the font name (Windows-1250 bytes), then
// "charset height size style", then "width height left top".
#include "viewer/settings/viewer_state.h"

namespace vor::viewer {

// UpdateExeDir, then ReadViewerSettings.
void LoadViewerSettings(ViewerState& state);
// Reads the settings file (settings_location.h) into ViewerSettings, each field
// stored as soon as it is read. A missing or unopenable file changes nothing;
// a malformed number or a read failure raises IoError after its line.
void ReadViewerSettings(ViewerState& state);
// Writes ViewerSettings to the settings file (settings_location.h; with the
// state's ExeDir). The new content goes to a temporary file that replaces the
// old one only when complete, so a failure leaves the old file whole. When
// the file cannot be created or replaced, nothing is saved and nothing said;
// a write failure raises IoError with the file's path.
void SaveViewerSettings(ViewerState& state);

}  // namespace vor::viewer
