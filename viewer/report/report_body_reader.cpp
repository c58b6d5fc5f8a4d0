#include "viewer/report/report_body_reader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "viewer/report/report_text_decoder.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vor::viewer {
namespace {

constexpr char kEndOfData = '\x1A';

// One bit a byte, for a chunk of up to 64 bytes.
struct ChunkMasks {
  std::uint64_t ends = 0;  // LF and the byte 1A
  std::uint64_t crs = 0;
  std::uint64_t decode = 0;  // from 80 hex up, and NUL
  std::uint64_t filter = 0;  // kFilterBytes, and maybe more: the filter looks at the line again
  std::uint64_t tabs = 0;
};

enum ByteKind : std::uint8_t { End = 1, Cr = 2, Decode = 4, Filter = 8, Tab = 16 };

constexpr std::array<std::uint8_t, 256> kKindOfByte = [] {
  std::array<std::uint8_t, 256> kinds{};
  kinds['\n'] = End;
  kinds[static_cast<unsigned char>(kEndOfData)] = End;
  kinds['\r'] = Cr;
  kinds['\t'] = Tab;
  kinds[0] = Decode;
  for (std::size_t byte = 0x80; byte < kinds.size(); ++byte) kinds[byte] = Decode;
  for (const unsigned char byte : kFilterBytes) kinds[byte] |= Filter;
  return kinds;
}();

ChunkMasks ScalarMasks(const char* p, std::size_t size) {
  ChunkMasks masks;
  for (std::size_t i = 0; i < size; ++i) {
    const std::uint8_t kind = kKindOfByte[static_cast<unsigned char>(p[i])];
    const std::uint64_t bit = std::uint64_t{1} << i;
    if ((kind & End) != 0) masks.ends |= bit;
    if ((kind & Cr) != 0) masks.crs |= bit;
    if ((kind & Decode) != 0) masks.decode |= bit;
    if ((kind & Filter) != 0) masks.filter |= bit;
    if ((kind & Tab) != 0) masks.tabs |= bit;
  }
  return masks;
}

#if defined(__SSE2__)
// The filter's bytes below 80 hex. Those from 80 hex up are bytes to decode, and their
// bits stand in for them.
constexpr std::size_t kAsciiFilterByteCount = static_cast<std::size_t>(
    std::count_if(kFilterBytes.begin(), kFilterBytes.end(), [](unsigned char byte) { return byte < 0x80; }));
constexpr std::array<unsigned char, kAsciiFilterByteCount> kAsciiFilterBytes = [] {
  std::array<unsigned char, kAsciiFilterByteCount> bytes{};
  std::copy_if(kFilterBytes.begin(), kFilterBytes.end(), bytes.begin(), [](unsigned char byte) { return byte < 0x80; });
  return bytes;
}();

class VectorMasks {
 public:
  VectorMasks() {
    for (std::size_t i = 0; i < kAsciiFilterByteCount; ++i) filter_[i] = Splat(kAsciiFilterBytes[i]);
  }

  // The masks of 64 bytes at `p`.
  ChunkMasks Of(const char* p) const {
    ChunkMasks masks;
    for (int block = 0; block < 4; ++block) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * block));
      const int shift = 16 * block;
      masks.ends |= Bits(_mm_or_si128(Equal(bytes, lf_), Equal(bytes, endOfData_)), shift);
      masks.crs |= Bits(Equal(bytes, cr_), shift);
      masks.tabs |= Bits(Equal(bytes, tab_), shift);
      masks.decode |= Bits(_mm_or_si128(bytes, Equal(bytes, nul_)), shift);  // the sign bit, or a NUL
      __m128i filter = Equal(bytes, filter_[0]);
      for (std::size_t i = 1; i < kAsciiFilterByteCount; ++i) filter = _mm_or_si128(filter, Equal(bytes, filter_[i]));
      masks.filter |= Bits(filter, shift);
    }
    masks.filter |= masks.decode;
    return masks;
  }

 private:
  static __m128i Equal(__m128i a, __m128i b) { return _mm_cmpeq_epi8(a, b); }
  // The sign bits of the sixteen bytes, moved up by `shift`.
  static std::uint64_t Bits(__m128i bytes, int shift) {
    return std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(bytes))} << shift;
  }
  static __m128i Splat(unsigned char byte) { return _mm_set1_epi8(static_cast<char>(byte)); }

  const __m128i lf_ = Splat('\n');
  const __m128i cr_ = Splat('\r');
  const __m128i tab_ = Splat('\t');
  const __m128i endOfData_ = Splat(kEndOfData);
  const __m128i nul_ = Splat(0);
  // A plain array: std::array would drop the vector type's alignment attribute.
  __m128i filter_[kAsciiFilterByteCount];
};
#endif

// Bits from..to-1 (to at most 64); none when from is not below to.
std::uint64_t Range(unsigned from, unsigned to) {
  if (from >= to) return 0;
  const std::uint64_t below = to == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << to) - 1;
  return below & ~((std::uint64_t{1} << from) - 1);
}

// 0, 1, or 2 for more: all a line needs to know of its CRs. (A population count is a
// library call on the baseline x86-64.)
std::size_t CrCount(std::uint64_t crs) { return (crs != 0 ? 1 : 0) + ((crs & (crs - 1)) != 0 ? 1 : 0); }

}  // namespace

char* ReportBodyReader::ShowLine(std::string_view raw, const LineMarks& marks, char* out) {
  const ShownLineWriter::Written written = writer_.Write(raw, marks, out);
  if (written.fate == LineFate::EndsReport) {
    ended_ = true;
    bodyEnded_ = true;
  }
  if (written.fate != LineFate::Shown) return out;
  sink_.EndLine(static_cast<std::size_t>(written.end - out), lineStart_, marks);
  return written.end;
}

bool ReportBodyReader::Feed(std::string_view bytes) {
  if (ended_) return false;
  // Every byte at its longest in UTF-8; a line end is one of the bytes.
  char* out = sink_.LineRoom((earlier_.size() + bytes.size()) * kMaxUtf8BytesPerReportByte + 1);
  const char* const begin = bytes.data();
  std::size_t lineStart = 0;
#if defined(__SSE2__)
  const VectorMasks vector;
#endif
  for (std::size_t chunk = 0; chunk < bytes.size(); chunk += 64) {
    const auto size = static_cast<unsigned>(std::min<std::size_t>(64, bytes.size() - chunk));
#if defined(__SSE2__)
    const ChunkMasks masks = size == 64 ? vector.Of(begin + chunk) : ScalarMasks(begin + chunk, size);
#else
    const ChunkMasks masks = ScalarMasks(begin + chunk, size);
#endif
    unsigned from = lineStart > chunk ? static_cast<unsigned>(lineStart - chunk) : 0;
    for (std::uint64_t ends = masks.ends & Range(from, size); ends != 0; ends &= ends - 1) {
      const auto at = static_cast<unsigned>(std::countr_zero(ends));
      const std::uint64_t line = Range(from, at);
      marks_.crs += CrCount(masks.crs & line);
      marks_.decode = marks_.decode || (masks.decode & line) != 0;
      marks_.filter = marks_.filter || (masks.filter & line) != 0;
      marks_.tab = marks_.tab || (masks.tabs & line) != 0;
      std::string_view raw(begin + lineStart, chunk + at - lineStart);
      if (!earlier_.empty()) raw = earlier_.append(raw);
      out = ShowLine(raw, marks_, out);
      earlier_.clear();
      marks_ = {};
      if (ended_ || begin[chunk + at] == kEndOfData) {
        ended_ = true;
        bodyEnded_ = true;
        return false;
      }
      lineStart = chunk + at + 1;
      lineStart_ = fed_ + lineStart;
      from = at + 1;
    }
    const std::uint64_t rest = Range(from, size);
    marks_.crs += CrCount(masks.crs & rest);
    marks_.decode = marks_.decode || (masks.decode & rest) != 0;
    marks_.filter = marks_.filter || (masks.filter & rest) != 0;
    marks_.tab = marks_.tab || (masks.tabs & rest) != 0;
  }
  earlier_.append(bytes.substr(std::min(lineStart, bytes.size())));
  fed_ += bytes.size();
  return true;
}

void ReportBodyReader::Finish() {
  if (ended_) return;
  ended_ = true;
  if (earlier_.empty()) return;
  char* out = sink_.LineRoom(earlier_.size() * kMaxUtf8BytesPerReportByte + 1);
  ShowLine(earlier_, marks_, out);
}

}  // namespace vor::viewer
