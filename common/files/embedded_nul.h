#pragma once
// A path the system can be given: its text ends at the first NUL byte, so a
// path with one inside would name some other file.
#include <string_view>

namespace vor::files {

// True when `path` holds a NUL byte anywhere: no file has such a name.
bool HasEmbeddedNul(std::string_view path);

}  // namespace vor::files
