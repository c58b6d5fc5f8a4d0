#pragma once
// Writing a whole file at once without ever leaving it half written.
#include <string>
#include <string_view>

namespace vor::files {

// Writes `bytes` to `path` through an AtomicReplacement: the file holds either
// its old content or all of `bytes`. Returns 0, or the errno of the failure.
int WriteFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace vor::files
