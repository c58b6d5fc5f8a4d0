#pragma once
// A viewer text file (the settings file) written in place of the old one
// without ever leaving it half written: the content goes to a fresh temporary
// file beside it (vor_files), which is renamed over the old file only when
// every write and the close succeeded.
// The old file is never opened through a link, and a settings file that is a
// link is replaced by a plain file; the link's target is left alone.
#include <optional>
#include <string>

#include "common/files/atomic_replacement.h"
#include "viewer/settings/text_file.h"

namespace vor::viewer {

class ReplacingTextFile {
 public:
  // Failures go to `errors`, which must outlive the file.
  explicit ReplacingTextFile(IoErrorRecord& errors) : errors_(errors) {}
  ~ReplacingTextFile();  // removes the temporary file unless committed
  ReplacingTextFile(const ReplacingTextFile&) = delete;
  ReplacingTextFile& operator=(const ReplacingTextFile&) = delete;

  // Opens for writing, as TextFile::OpenForWriting records it: fails when
  // the old file cannot be written or is locked, or the temporary file
  // cannot be created.
  void Open(const std::string& path);
  // The file to write to (not open when Open failed).
  TextFile& File();
  // Closes and, when all went well, replaces the old file. Failures are
  // recorded; the temporary file is then removed and the old file stays.
  void Commit();

 private:
  void Discard();

  IoErrorRecord& errors_;
  std::optional<TextFile> file_;
  std::optional<vor::files::AtomicReplacement> temp_;
  int oldFileLock_ = -1;  // the old file, held locked until it is replaced
};

}  // namespace vor::viewer
