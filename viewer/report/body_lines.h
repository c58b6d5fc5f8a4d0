#pragma once
// The shown body lines of a report read again from its file: where each one's raw line
// starts in the file and where it starts in the shown text, nothing of the text. A
// line is read with pread and shown again through the same line writer the scan used,
// many lines with one read. Before any bytes read are trusted the file is looked at: a
// file cut shorter than the lines read, or rewritten so that the bytes before the end
// of the scanned part differ, makes the lines stale; from then on none is read.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "viewer/report/compressed_positions.h"
#include "viewer/report/file_descriptor.h"
#include "viewer/report/file_mark.h"
#include "viewer/report/shown_line.h"

namespace vor::viewer {

class BodyLines {
 public:
  // Lines whose raw bytes together are at most this long are read with one pread.
  static constexpr std::size_t kSpanBytes = 1024 * 1024;

  // UTF-8 text of the line with its index, without its '\n'; valid during the call.
  using LineVisitor = std::function<void(std::size_t line, std::string_view text)>;

  BodyLines() = default;
  BodyLines(BodyLines&&) = default;
  BodyLines& operator=(BodyLines&&) = default;

  // Reads from now on from `file`.
  void SetFile(FileDescriptor file) { file_ = std::move(file); }
  // A shown line whose raw line starts at `rawStart`, `utf8Length` bytes long when shown.
  void Append(std::uint64_t rawStart, std::uint64_t utf8Length);
  // What the scan that found the lines last saw of the file.
  void SetMark(const FileMark& mark) { mark_ = mark; }
  // Keeps the first `count` lines.
  void Truncate(std::size_t count);

  std::size_t LineCount() const { return rawStarts_.Size(); }
  // The shown text's bytes, every line with its '\n'.
  std::uint64_t Bytes() const { return bytes_; }
  std::uint64_t LineStart(std::size_t line) const { return utf8Starts_.At(line); }
  // The line holding shown byte `offset`; LineCount() > 0.
  std::size_t LineAt(std::uint64_t offset) const { return utf8Starts_.UpperBound(offset) - 1; }
  std::uint64_t LineLength(std::size_t line) const { return LineEnd(line) - utf8Starts_.At(line) - 1; }
  bool Stale() const { return stale_; }

  // Shows lines [first, last) to `visit` in order; false, having shown only some, when
  // the lines have gone stale.
  bool Visit(std::size_t first, std::size_t last, const LineVisitor& visit);

  // The same lines over their own descriptor of the same file, for another thread;
  // nothing read or kept for reading is shared.
  BodyLines Copy() const;

 private:
  std::uint64_t LineEnd(std::size_t line) const {
    return line + 1 < utf8Starts_.Size() ? utf8Starts_.At(line + 1) : bytes_;
  }
  // Where the raw bytes of `line` end at the latest: the next line's start, else the scanned end.
  std::uint64_t RawBound(std::size_t line) const {
    return line + 1 < rawStarts_.Size() ? rawStarts_.At(line + 1) : std::max(mark_.end, rawStarts_.At(line));
  }
  // Reads lines [first, last), which fit in kSpanBytes, into span_.
  bool ReadSpan(std::size_t first, std::size_t last);
  // Reads the one line `line`, however long, up to its end, into span_.
  bool ReadLongLine(std::size_t line);
  // True when the bytes just read can be trusted; otherwise the lines are stale.
  bool FileUnchanged();
  // Shows the line whose raw bytes start at span_[offset]; false when it is not what was indexed.
  bool ShowFromSpan(std::size_t line, std::size_t offset, std::size_t bound, const LineVisitor& visit);

  FileDescriptor file_;
  CompressedPositions rawStarts_;
  CompressedPositions utf8Starts_;
  std::uint64_t bytes_ = 0;
  FileMark mark_;
  bool stale_ = false;
  // Reading space, kept between reads.
  std::string span_;
  std::uint64_t spanStart_ = 0;  // file offset of span_[0]
  std::string room_;
  ShownLineWriter writer_;
};

}  // namespace vor::viewer
