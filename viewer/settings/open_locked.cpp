/*
 * Opens and locks in one step, and records a failure in the error record instead of throwing. The
 * descriptor is checked to be a regular file before it is locked. It is closed again on any
 * refusal, so only the Locked outcome hands a descriptor back.
 */
#include "viewer/settings/open_locked.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/files/embedded_nul.h"

namespace vor::viewer {

namespace {

LockedFile Failure(std::int32_t code, IoErrorRecord& errors) {
  errors.Record(code);
  return {.outcome = LockedFile::Outcome::Failed};
}

}  // namespace

LockedFile OpenLocked(const std::string& path, int flags, OpenPurpose purpose, IoErrorRecord& errors) {
  // c_str() would cut the path at the NUL and open a different name, so the path is refused first.
  if (vor::files::HasEmbeddedNul(path)) return Failure(IoInvalidFileName, errors);
  const bool replacing = purpose == OpenPurpose::ReplaceTheFile;
  // With O_NOFOLLOW, a link in the last place fails with ELOOP, which the replacing case reads as
  // no file. The 0666 mode matters only with O_CREAT.
  const int fd = ::open(path.c_str(), flags | (replacing ? O_NOFOLLOW : 0) | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
  if (fd < 0) {
    if (replacing && (errno == ENOENT || errno == ELOOP)) return {.outcome = LockedFile::Outcome::NoFile};
    return Failure(IoCodeFromErrno(errno), errors);
  }
  // Filesystems without locks (ENOLCK, EOPNOTSUPP) are used unlocked; only a
  // lock that someone else holds refuses the file.
  const int lockKind = (flags & O_ACCMODE) == O_RDONLY ? LOCK_SH : LOCK_EX;
  struct stat st {};
  // fstat on the descriptor checks the very file being locked. A lock failure other than
  // EWOULDBLOCK falls through to Locked.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || (::flock(fd, lockKind | LOCK_NB) != 0 && errno == EWOULDBLOCK)) {
    ::close(fd);
    return Failure(IoAccessDenied, errors);
  }
  return {.outcome = LockedFile::Outcome::Locked, .descriptor = fd};
}

}  // namespace vor::viewer
