#pragma once
// The body of a report, from the bytes after its header to its end, made into the
// shown lines in one pass: one vector scan over the bytes marks the line ends, the
// CRs, the byte 1A that ends the data, the bytes the decoder rewrites (from 80 hex up,
// and NUL, which it leaves out) and every byte the line filter or the end markers look
// for. A line with none of them is copied as it stands, one with bytes to decode only
// is decoded; only a line that holds a byte the filter looks for goes through the
// end-marker test and the filter as well. A line the decoder leaves empty is not shown.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "viewer/report/shown_line.h"

namespace vor::viewer {

// Where the shown lines are written, in place.
class ShownLineSink {
 public:
  virtual ~ShownLineSink() = default;

  // Room for `bytes` more bytes of whole lines at the end; lasts until the next call.
  virtual char* LineRoom(std::size_t bytes) = 0;
  // The next `length` bytes of the room, one line with its '\n', are complete; its raw
  // line starts at byte `rawStart` of the file and has `marks`.
  virtual void EndLine(std::size_t length, std::uint64_t rawStart, const LineMarks& marks) = 0;
};

class ReportBodyReader {
 public:
  // The body's first byte is byte `bodyStart` of the file.
  explicit ReportBodyReader(ShownLineSink& sink, std::uint64_t bodyStart = 0)
      : sink_(sink), lineStart_(bodyStart), fed_(bodyStart) {}

  // The next bytes of the body, split anywhere. False once the body has ended, at an
  // end marker or the byte 1A: the bytes after that are not wanted.
  bool Feed(std::string_view bytes);
  // The data has ended: a last line without its LF is shown like any other.
  void Finish();

  // True once an end marker or the byte 1A ended the body: nothing after it is shown,
  // however much more the file holds.
  bool BodyEnded() const { return bodyEnded_; }
  // Where the line that no LF has ended yet starts in the file (after the bytes fed so
  // far, when they end with a LF).
  std::uint64_t UnfinishedLineStart() const { return lineStart_; }

 private:
  // Shows the line `raw` (CRs included) at `out` unless the filter drops it; returns
  // the end of what was written. An end marker ends the body.
  char* ShowLine(std::string_view raw, const LineMarks& marks, char* out);

  ShownLineSink& sink_;
  ShownLineWriter writer_;
  LineMarks marks_;          // of the unfinished line so far
  std::string earlier_;      // the unfinished line's bytes from earlier feeds
  std::uint64_t lineStart_;  // of the unfinished line, in the file
  std::uint64_t fed_;        // the file offset after the bytes fed so far
  bool ended_ = false;
  bool bodyEnded_ = false;
};

}  // namespace vor::viewer
