#pragma once
// A report's body read in pieces on two threads and handed to an output in the file's
// order, with the very lines one ReportBodyReader would give reading it from start to
// end. A piece starts just after a line end, so every piece is a body of its own for a
// fresh reader; the lines of a piece go out only once every piece before it went out
// without ending the body (an end marker, the byte 1A, the end of the data or a failed
// read), and none after such a piece.
#include <cstddef>
#include <cstdint>
#include <span>

#include "viewer/report/report_output.h"

namespace vor::viewer {

// Where the body's bytes come from. Called from both threads at once.
class ReportBytes {
 public:
  virtual ~ReportBytes() = default;

  struct Read {
    std::size_t bytes = 0;   // none without an error: the data ends at `offset`
    std::int32_t error = 0;  // the I/O error code of a failed read
  };
  // Reads up to `into.size()` bytes from `offset` on, as pread does.
  virtual Read ReadAt(std::uint64_t offset, std::span<char> into) = 0;
};

struct BodyPieceSizes {
  // The length of a piece before it is stretched to its next line end; 0: a size
  // taken from the body's length, so that both threads get many pieces.
  std::size_t pieceBytes = 0;
  std::size_t blockBytes = 256 * 1024;  // read at a time
};

// Shows the body in `bytes` from `start` to `end` (the file's length when it was
// opened) through `output`. Returns 0, or the code of the failed read that ended the
// body; its lines up to the failure, the unfinished one included, went out as a
// reader from the start would have shown them.
std::int32_t ReadBodyInPieces(ReportBytes& bytes, std::uint64_t start, std::uint64_t end, ReportOutput& output,
                              const BodyPieceSizes& sizes = {});

}  // namespace vor::viewer
