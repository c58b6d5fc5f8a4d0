/*
 * Gathers what a FileMark is checked against. fstat gives the file's identity, size and
 * modification time, and a pread loop reads bytes at an offset. A tail of at most
 * kFileMarkTailBytes is kept while reading, and TailUnchanged compares it with the bytes now just
 * before the mark's end.
 */
#include "viewer/report/file_mark.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "viewer/settings/io_error.h"

namespace vor::viewer {

std::optional<FileState> StateOf(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return std::nullopt;
  // The modification time becomes nanoseconds: for example, 5 s and 7 ns give 5000000007.
  return FileState{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                   static_cast<std::uint64_t>(st.st_size),
                   static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

ReadAtResult ReadAt(int fd, std::uint64_t offset, char* out, std::size_t size) {
  ReadAtResult result;
  while (result.bytes < size) {
    const ssize_t got = ::pread(fd, out + result.bytes, size - result.bytes, static_cast<off_t>(offset + result.bytes));
    // An interrupted call is retried at the same offset. Another error records its code and stops,
    // and 0 means end of file, leaving bytes short.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) result.ioCode = IoCodeFromErrno(errno);
    if (got <= 0) break;
    result.bytes += static_cast<std::size_t>(got);
  }
  return result;
}

bool TailUnchanged(int fd, const FileMark& mark) {
  // An empty tail, as for a mark at offset 0, leaves nothing to compare.
  if (mark.tail.empty()) return true;
  std::string now(mark.tail.size(), '\0');
  const ReadAtResult read = ReadAt(fd, mark.end - mark.tail.size(), now.data(), now.size());
  return read.bytes == now.size() && now == mark.tail;
}

void AppendToTail(std::string& tail, const char* bytes, std::size_t size) {
  // A chunk at least as long as the tail replaces the whole tail. Otherwise the chunk is appended
  // and the front is trimmed: 40 + 30 bytes gives 70, and the first 6 are erased.
  if (size >= kFileMarkTailBytes) {
    tail.assign(bytes + size - kFileMarkTailBytes, kFileMarkTailBytes);
    return;
  }
  tail.append(bytes, size);
  if (tail.size() > kFileMarkTailBytes) tail.erase(0, tail.size() - kFileMarkTailBytes);
}

}  // namespace vor::viewer
