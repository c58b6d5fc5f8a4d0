/*
 * Open locks the old file, creates the temporary file and opens a TextFile on its descriptor. The
 * caller writes through File(), and Commit closes and renames. Discard is the one cleanup path,
 * shared by every failure, Commit's end and the destructor.
 */
#include "viewer/settings/replacing_text_file.h"

#include <fcntl.h>
#include <unistd.h>

#include "viewer/settings/io_error.h"
#include "viewer/settings/open_locked.h"

namespace vor::viewer {

ReplacingTextFile::~ReplacingTextFile() { Discard(); }

TextFile& ReplacingTextFile::File() {
  if (!file_) file_.emplace(errors_);
  return *file_;
}

void ReplacingTextFile::Discard() {
  file_.reset();  // closes without writing out what is buffered: it is not wanted
  temp_.reset();
  // The old file's lock is released only after temp_ is committed or dropped, so it is held
  // through the rename.
  if (oldFileLock_ >= 0) ::close(oldFileLock_);
  oldFileLock_ = -1;
}

void ReplacingTextFile::Open(const std::string& path) {
  Discard();
  // A read-only or locked old file is not replaced.
  const LockedFile old = OpenLocked(path, O_WRONLY, OpenPurpose::ReplaceTheFile, errors_);
  // NoFile leaves the descriptor at -1, so Discard has nothing to close.
  if (old.outcome == LockedFile::Outcome::Failed) return;
  oldFileLock_ = old.descriptor;
  temp_.emplace(path);
  if (temp_->Error() != 0) {
    errors_.Record(IoCodeFromErrno(temp_->Error()));
    Discard();
    return;
  }
  File().OpenForWriting(temp_->Descriptor());
  if (!file_->IsOpen()) Discard();
}

void ReplacingTextFile::Commit() {
  // Commit without a successful Open records IoFileNotOpen.
  if (!file_ || !file_->IsOpen() || !temp_) {
    errors_.Record(IoFileNotOpen);
    Discard();
    return;
  }
  // When Close reports a failed write, no rename happens and Discard drops the temporary, so the
  // old file stays.
  if (file_->Close()) {
    if (const int failure = temp_->Commit(); failure != 0) errors_.Record(IoCodeFromErrno(failure));
  }
  Discard();
}

}  // namespace vor::viewer
