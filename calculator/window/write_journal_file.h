#pragma once
// The journal's save to the file the user named: the whole file written in
// place of any old one without ever leaving it half written or following a
// link planted at its name (vor_files), with the reason of a failure in the
// user's language.
#include <optional>
#include <string>
#include <string_view>

namespace vor::calc {

// Writes `bytes` to a temporary file created exclusively, under a name nobody
// can predict, in the target's folder, and renames it over `path`. The new file
// takes the old one's permissions (a new name gets those of any new file).
// Returns the reason of a failure, in Polish; the old file, if any, is then
// untouched and no temporary file is left.
std::optional<std::string> WriteJournalFile(const std::string& path, std::string_view bytes);

}  // namespace vor::calc
