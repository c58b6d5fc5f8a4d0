#pragma once
// Opening a viewer file with its advisory lock (flock) held: shared when it is
// opened for reading, exclusive otherwise, taken without waiting. Only a
// regular file is accepted: a directory, a pipe or a device is not a text file
// of the viewer (and a pipe could block forever); the open itself never waits
// either. A file whose lock someone else holds counts as access denied.
#include <string>

#include "viewer/settings/io_error.h"

namespace vor::viewer {

// Why the file is opened, which decides what a link or a missing file means.
enum class OpenPurpose {
  // The file itself is read or written: a link is followed, and a file that
  // cannot be opened is a failure.
  UseTheFile,
  // The old file is only held locked while a new one is written to replace
  // it: a link is never followed, and neither a link nor a missing file is a
  // failure, as the replacement puts a new plain file in its place.
  ReplaceTheFile,
};

struct LockedFile {
  enum class Outcome {
    Locked,  // `descriptor` is open and locked; the caller closes it
    NoFile,  // nothing to lock (ReplaceTheFile only)
    Failed,  // the failure is recorded
  };
  Outcome outcome = Outcome::Failed;
  int descriptor = -1;
};

// Opens `path` with `flags` (O_RDONLY, O_WRONLY, O_CREAT ...); failures go to `errors`.
LockedFile OpenLocked(const std::string& path, int flags, OpenPurpose purpose, IoErrorRecord& errors);

}  // namespace vor::viewer
