#pragma once
// What tells that the part of a report file already read is still what it was: the
// file's identity, the size read, the last bytes before it and the modification time
// seen when reading began. A writer that only appends leaves the last bytes as they
// were; one that rewrites the file changes its time and, almost always, those bytes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace vor::viewer {

// Bytes before the end of what was read that are kept to compare.
inline constexpr std::size_t kFileMarkTailBytes = 64;

struct FileState {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t modifiedNs = 0;
};

// The file behind `fd` now; nullopt when fstat fails.
std::optional<FileState> StateOf(int fd);

struct FileMark {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t modifiedNs = 0;  // when reading began
  std::uint64_t end = 0;        // bytes read from the file's start
  std::string tail;             // the last kFileMarkTailBytes of them, or all when fewer
  friend bool operator==(const FileMark&, const FileMark&) = default;
};

struct ReadAtResult {
  std::size_t bytes = 0;    // fewer than asked only at the end of the file or on a failure
  std::int32_t ioCode = 0;  // IoCodeFromErrno of a failed read, else 0
};

// Reads `size` bytes at `offset` with pread, again after a short read or an interrupt.
ReadAtResult ReadAt(int fd, std::uint64_t offset, char* out, std::size_t size);

// True when the file behind `fd` still holds the mark's tail bytes just before its end.
bool TailUnchanged(int fd, const FileMark& mark);

// Keeps `tail` the last kFileMarkTailBytes of what it held followed by `bytes`.
void AppendToTail(std::string& tail, const char* bytes, std::size_t size);

}  // namespace vor::viewer
