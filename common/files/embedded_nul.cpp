/*
 * Detects a NUL byte inside a path, which would cut the path short when passed to the system.
 */
#include "common/files/embedded_nul.h"

namespace vor::files {

bool HasEmbeddedNul(std::string_view path) { return path.find('\0') != std::string_view::npos; }

}  // namespace vor::files
