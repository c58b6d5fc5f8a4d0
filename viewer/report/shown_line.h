#pragma once
// One raw line of a report's body made into the line the memo shows: CRs left out, the
// end markers recognised, the line filter applied, Windows-1250 decoded with NULs left
// out. The body reader shows every line through it as it reads the file, and a report
// read from its file shows a line again through it, so the two never disagree.
//
// A raw line is the bytes from the line's first up to, not including, the LF or the
// byte 1A that ends it, its CRs included.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "viewer/report/report_line_filter.h"

namespace vor::viewer {

// What a line holds, as far as the work it needs goes. Marks that claim more than the
// line holds cost time, never a different result. Every end marker holds one of
// kFilterBytes within its 43 bytes ('>', 'W', 'K'), so a line without any is no
// marker either.
struct LineMarks {
  std::size_t crs = 0;  // 0, 1, or more (a count that may stop anywhere from 2 up)
  bool decode = false;  // bytes from 80 hex up, or NUL
  bool filter = false;  // one of kFilterBytes
  bool tab = false;     // a tab, which only a line's rows care about
};

// The marks of a whole raw line, byte by byte.
LineMarks MarksOf(std::string_view raw);

// What becomes of a raw line.
enum class LineFate {
  Shown,
  Dropped,     // empty once filtered, or NULs only
  EndsReport,  // an end marker: neither it nor anything after it is shown
};

// Writes shown lines; keeps the scratch space that a filtered line needs between calls.
class ShownLineWriter {
 public:
  struct Written {
    LineFate fate = LineFate::Dropped;
    char* end = nullptr;  // after the line's '\n' when shown, else where it would have started
  };

  // Writes the shown text of `raw` and its '\n' at `out`, which has room for
  // raw.size() * kMaxUtf8BytesPerReportByte + 1 bytes, when the line is shown.
  Written Write(std::string_view raw, const LineMarks& marks, char* out);

 private:
  std::string scratch_;  // the line without its CRs, and the filter's
  std::string filtered_;
};

struct ShownText {
  LineFate fate = LineFate::Dropped;
  std::string text;  // UTF-8 without '\n'; empty unless shown
};

// The shown text of one raw line.
ShownText ShownTextOf(std::string_view raw);

}  // namespace vor::viewer
