#pragma once
// The body of a report, from the bytes after its header to its end, made into the
// shown lines in one pass: each byte is looked at once to find the line ends, the CRs
// to leave out, the byte 1A that ends the data and the bytes the line filter or the
// end markers look for, and is decoded to UTF-8 on the way. Only a line that holds
// such a byte goes through the filter and the end-marker test as well, and is decoded
// again only when the filter changed it.
#include <cstddef>
#include <string>
#include <string_view>

namespace viewer {

// Where the shown lines are written, in place.
class ShownLineSink {
 public:
  virtual ~ShownLineSink() = default;

  // Room at the end for the unfinished line to reach `bytes` bytes; its first `written`
  // bytes, written through an earlier call, are kept. Returns where the line starts;
  // the room lasts until the next call of LineRoom.
  virtual char* LineRoom(std::size_t written, std::size_t bytes) = 0;
  // The line of `length` bytes at the place LineRoom gave, its '\n' included, is
  // complete; the next line starts right after it, in the same room.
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
  // Completes the line whose output runs from `line` to `out`; `raw` is its text as
  // read, without CRs. Returns the bytes it takes in the sink, its '\n' included: 0
  // when it is not shown. An end marker ends the body.
  std::size_t EndLine(char* line, char* out, std::string_view raw);
  // The text of the line that ends at `lf` and began at `lineIn` of this feed.
  std::string_view RawLine(const char* lineIn, const char* lf);

  ShownLineSink& sink_;
  std::size_t written_ = 0;  // bytes of the unfinished line already in the sink
  bool filterBytes_ = false;  // the unfinished line holds a byte the filter looks for
  std::size_t crs_ = 0;       // CRs of the unfinished line in this feed
  std::string earlier_;       // the unfinished line's text from earlier feeds, without CRs
  std::string scratch_;       // the filter's
  bool ended_ = false;
};

}  // namespace viewer
