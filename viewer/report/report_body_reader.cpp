#include "report_body_reader.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "report_line_filter.h"
#include "report_loader.h"
#include "report_text_decoder.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace viewer {
namespace {

constexpr char kEndOfData = '\x1A';

// The bytes below 80 hex that stop the copying: the line end, CR, the end of the data,
// and every byte the line filter looks for ("!!", "<Enter>", "WIERSZ", "KOLUMN", and
// the '>' of every prompt; its box bytes are all above 7F). Every end marker holds
// one of them within its 43 bytes ('>', 'W', 'K'), so a line without any is no marker.
constexpr std::array<char, 8> kStopBytes = {'\n', '\r', kEndOfData, '!', '<', '>', 'K', 'W'};

constexpr std::array<bool, 256> kStops = [] {
  std::array<bool, 256> stops{};
  for (const char c : kStopBytes) stops[static_cast<unsigned char>(c)] = true;
  for (std::size_t byte = 0x80; byte < stops.size(); ++byte) stops[byte] = true;
  return stops;
}();

// The box bytes the filter turns into '-' and '|' begin with one of these.
bool IsFilterBoxByte(unsigned char byte) { return byte == 0xDA || byte == 0xC0 || byte == 0xB3; }

// The number of bytes before the first stop byte from `p`, copying them to `out` on
// the way (sixteen at a time, so `out` must have room for 16 more than it gets).
std::size_t CopyUntilStop(const char* p, const char* end, char* out) {
  const char* const start = p;
#if defined(__SSE2__)
  for (; end - p >= 16; p += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    __m128i stops = _mm_setzero_si128();
    for (const char c : kStopBytes) stops = _mm_or_si128(stops, _mm_cmpeq_epi8(block, _mm_set1_epi8(c)));
    const unsigned hits = static_cast<unsigned>(_mm_movemask_epi8(stops) | _mm_movemask_epi8(block));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + (p - start)), block);
    if (hits != 0) return static_cast<std::size_t>(p - start) + static_cast<std::size_t>(__builtin_ctz(hits));
  }
#endif
  for (; p != end && !kStops[static_cast<unsigned char>(*p)]; ++p) out[p - start] = *p;
  return static_cast<std::size_t>(p - start);
}

void AppendWithoutCrs(std::string& text, std::string_view bytes) {
  for (const char c : bytes) {
    if (c != '\r') text.push_back(c);
  }
}

}  // namespace

std::string_view ReportBodyReader::RawLine(const char* lineIn, const char* lf) {
  const std::string_view here(lineIn, static_cast<std::size_t>(lf - lineIn));
  if (earlier_.empty()) {
    if (crs_ == 0) return here;
    if (crs_ == 1 && here.back() == '\r') return here.substr(0, here.size() - 1);
  }
  AppendWithoutCrs(earlier_, here);
  return earlier_;
}

std::size_t ReportBodyReader::EndLine(char* line, char* out, std::string_view raw) {
  if (filterBytes_) {
    if (IsReportEnd(raw)) {
      ended_ = true;
      return 0;
    }
    const std::string_view shown = FilterReportLine(raw, scratch_);
    if (shown.empty()) {
      out = line;
    } else if (shown != raw) {
      // Never longer than the decoded line it replaces: the filter only deletes bytes
      // and turns two-byte characters into '-' and '|'.
      out = DecodeReportText(shown, line);
    }
  }
  written_ = 0;
  filterBytes_ = false;
  crs_ = 0;
  earlier_.clear();
  if (out == line) return 0;  // nothing to show
  *out++ = '\n';
  const auto length = static_cast<std::size_t>(out - line);
  sink_.EndLine(length);
  return length;
}

bool ReportBodyReader::Feed(std::string_view bytes) {
  if (ended_) return false;
  // Room for every byte at its longest in UTF-8, the sixteen bytes a copy may write
  // beyond what it keeps, and a line end.
  char* line = sink_.LineRoom(written_, written_ + bytes.size() * MaxUtf8BytesPerReportByte + 16 + 1);
  char* out = line + written_;
  const char* p = bytes.data();
  const char* const end = p + bytes.size();
  const char* lineIn = p;
  while (p != end) {
    const std::size_t copied = CopyUntilStop(p, end, out);
    p += copied;
    out += copied;
    if (p == end) break;
    const auto byte = static_cast<unsigned char>(*p);
    if (byte == '\n' || byte == static_cast<unsigned char>(kEndOfData)) {
      // The next line starts after this one when it is shown, in its place when not.
      line += EndLine(line, out, RawLine(lineIn, p));
      out = line;
      if (byte != '\n') ended_ = true;
      if (ended_) return false;
      lineIn = ++p;
      continue;
    }
    ++p;
    if (byte == '\r') {
      ++crs_;
    } else if (byte >= 0x80) {
      filterBytes_ = filterBytes_ || IsFilterBoxByte(byte);
      out = DecodeReportText(std::string_view(p - 1, 1), out);
    } else {
      filterBytes_ = true;
      *out++ = static_cast<char>(byte);
    }
  }
  written_ = static_cast<std::size_t>(out - line);
  AppendWithoutCrs(earlier_, std::string_view(lineIn, static_cast<std::size_t>(end - lineIn)));
  crs_ = 0;  // they are left out of earlier_ already
  return true;
}

void ReportBodyReader::Finish() {
  if (ended_) return;
  ended_ = true;
  char* line = sink_.LineRoom(written_, written_ + 1);
  EndLine(line, line + written_, earlier_);
}

}  // namespace viewer
