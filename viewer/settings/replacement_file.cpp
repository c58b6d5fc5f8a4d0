#include "replacement_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "io_error.h"

namespace viewer {

namespace {

constexpr int NoOldFile = -2;

// Opens the old file as writing it in place would, without emptying it, and
// locks it. Returns its descriptor, NoOldFile when there is none (or only a
// link, which is replaced, never followed), or -1 with the failure recorded
// (a read-only or locked file is not replaced).
int LockOldFile(const std::string& path, IoErrorRecord& errors) {
  if (path.find('\0') != std::string::npos) {
    errors.Record(IoInvalidFileName);
    return -1;
  }
  const int fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENOENT || errno == ELOOP) return NoOldFile;
    errors.Record(IoCodeFromErrno(errno));
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
      (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)) {
    ::close(fd);
    errors.Record(IoAccessDenied);
    return -1;
  }
  return fd;
}

}  // namespace

ReplacementFile::~ReplacementFile() { Discard(); }

TextFile& ReplacementFile::File() {
  if (!file_) file_.emplace(errors_);
  return *file_;
}

void ReplacementFile::Discard() {
  file_.reset();  // closes without writing out what is buffered: it is not wanted
  temp_.reset();
  if (oldFileLock_ >= 0) ::close(oldFileLock_);
  oldFileLock_ = -1;
}

void ReplacementFile::Open(const std::string& path) {
  Discard();
  const int old = LockOldFile(path, errors_);
  if (old == -1) return;
  oldFileLock_ = old;
  temp_.emplace(path);
  if (temp_->Error() != 0) {
    errors_.Record(IoCodeFromErrno(temp_->Error()));
    Discard();
    return;
  }
  File().OpenForWriting(temp_->Descriptor());
  if (!file_->IsOpen()) Discard();
}

void ReplacementFile::Commit() {
  if (!file_ || !file_->IsOpen() || !temp_) {
    errors_.Record(IoFileNotOpen);
    Discard();
    return;
  }
  if (file_->Close()) {
    if (const int failure = temp_->Commit(); failure != 0) errors_.Record(IoCodeFromErrno(failure));
  }
  Discard();
}

}  // namespace viewer
