/*
 * Decodes Windows-1250 report text to UTF-8 through the header's per-byte table, copying
 * eight-byte words of plain ASCII unchanged and dropping NULs.
 */
#include "viewer/report/report_text_decoder.h"

#include <cstdint>
#include <cstring>

namespace vor::viewer {
namespace {

constexpr std::uint64_t kHighBits = 0x8080808080808080u;
constexpr std::uint64_t kLowBits = 0x0101010101010101u;

// Eight bytes that go out as they are: none from 80 hex up and no NUL.
bool IsPlainAscii(std::uint64_t word) {
  // The usual zero-byte test: nonzero when any of the eight bytes is 0.
  const bool hasZeroByte = ((word - kLowBits) & ~word & kHighBits) != 0;
  return (word & kHighBits) == 0 && !hasZeroByte;
}

}  // namespace

char* DecodeReportText(std::string_view windows1250, char* out) {
  const char* in = windows1250.data();
  const char* const end = in + windows1250.size();
  for (; end - in >= 8; in += 8) {
    std::uint64_t word;
    std::memcpy(&word, in, sizeof word);
    if (IsPlainAscii(word)) {
      std::memcpy(out, &word, sizeof word);
      out += sizeof word;
      continue;
    }
    // A word holding any high byte or NUL is decoded byte by byte, all eight of it.
    for (std::size_t i = 0; i < sizeof word; ++i) out = DecodeReportByte(in[i], out);
  }
  for (; in != end; ++in) out = DecodeReportByte(*in, out);
  return out;
}

void AppendDecodedReportText(std::string& utf8, std::string_view windows1250) {
  const std::size_t start = utf8.size();
  // Room for the worst case of three bytes out per byte in (10 bytes in need 30), then cut back to
  // what was written.
  utf8.resize(start + windows1250.size() * kMaxUtf8BytesPerReportByte);
  const char* const end = DecodeReportText(windows1250, utf8.data() + start);
  utf8.resize(static_cast<std::size_t>(end - utf8.data()));
}

}  // namespace vor::viewer
