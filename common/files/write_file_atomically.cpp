/*
 * Writes a byte string to a file through an AtomicReplacement. Interrupted writes are retried, and
 * the file is committed only once every byte is out.
 */
#include "common/files/write_file_atomically.h"

#include <unistd.h>

#include <cerrno>

#include "common/files/atomic_replacement.h"

namespace vor::files {

int WriteFileAtomically(const std::string& path, std::string_view bytes) {
  AtomicReplacement temp(path);
  // On an early return, temp's destructor discards the temporary file.
  if (temp.Error() != 0) return temp.Error();
  while (!bytes.empty()) {
    const ssize_t put = ::write(temp.Descriptor(), bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    // A write that puts out zero bytes would repeat forever, so it is reported as ENOSPC.
    if (put <= 0) return put < 0 ? errno : ENOSPC;
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return temp.Commit();
}

}  // namespace vor::files
