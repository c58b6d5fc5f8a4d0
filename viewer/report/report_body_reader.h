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

namespace vor::viewer {

// Where the shown lines are written, in place.
class ShownLineSink {
 public:
  virtual ~ShownLineSink() = default;

  // Room for `bytes` more bytes of whole lines at the end; lasts until the next call.
  virtual char* LineRoom(std::size_t bytes) = 0;
  // The next `length` bytes of the room, one line with its '\n', are complete.
  virtual void EndLine(std::size_t length) = 0;
};

class ReportBodyReader {
 public:
  explicit ReportBodyReader(ShownLineSink& sink) : sink_(sink) {}

  // The next bytes of the body, split anywhere. False once the body has ended, at an
  // end marker or the byte 1A: the bytes after that are not wanted.
  bool Feed(std::string_view bytes);
  // The data has ended: a last line without its LF is shown like any other.
  void Finish();

 private:
  // What the scan found in the unfinished line so far.
  struct LineMarks {
    std::size_t crs = 0;  // counted up to 2 a chunk: only 0 and 1 matter
    bool decode = false;  // bytes from 80 hex up, or NUL
    bool filter = false;  // a byte the filter or the end markers look for
  };

  // Shows the line `raw` (CRs included) at `out` unless the filter drops it; returns
  // the end of what was written. An end marker ends the body.
  char* ShowLine(std::string_view raw, const LineMarks& marks, char* out);

  ShownLineSink& sink_;
  LineMarks marks_;
  std::string earlier_;  // the unfinished line's bytes from earlier feeds
  std::string scratch_;  // a line without its CRs, and the filter's
  std::string filtered_;
  bool ended_ = false;
};

}  // namespace vor::viewer
