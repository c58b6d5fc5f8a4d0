#pragma once
// The temporary file that replaces another one whole. It is created fresh
// beside the file it is to replace, under a name nobody can guess, readable
// by its owner only; nothing that already exists under a temporary name is
// ever opened, so a link planted in the folder is never written through.
// Commit renames it over the file, which therefore changes in one step: a
// reader sees the old content or the new, never a mixture, and a failure
// leaves the old file as it was.
//
// A file that is a symbolic link is replaced by a plain file: the link goes,
// what it pointed to is left alone.
// WriteFileAtomically (write_file_atomically.h) writes bytes at hand through one.
#include <functional>
#include <string>

namespace vor::files {

// The varying part of a temporary file's name: random letters and digits.
std::string RandomNamePart();
using NamePart = std::function<std::string()>;

class AtomicReplacement {
 public:
  // Creates ".vor-<name part>.tmp" in the target's folder, with a new name
  // part for every name that is already taken (by anything, a link included).
  explicit AtomicReplacement(std::string target, const NamePart& namePart = RandomNamePart);
  ~AtomicReplacement();  // discards unless committed
  AtomicReplacement(const AtomicReplacement&) = delete;
  AtomicReplacement& operator=(const AtomicReplacement&) = delete;

  // 0 when the temporary file is open for writing, otherwise the errno of its creation.
  int Error() const { return error_; }
  int Descriptor() const { return fd_; }
  const std::string& TempPath() const { return tempPath_; }

  // Gives the temporary file the permissions of the file it replaces (those
  // of any new file when that is missing or not a regular file), makes it
  // durable and renames it over the target. Returns 0 or the errno of the
  // step that failed; the temporary file is then gone and the target as it was.
  int Commit();
  // Closes and removes the temporary file; the target stays untouched.
  void Discard();

 private:
  std::string target_;
  std::string tempPath_;
  int fd_ = -1;
  int error_ = 0;
};

}  // namespace vor::files
