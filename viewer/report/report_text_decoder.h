#pragma once
// Report text, Windows-1250 as the solver writes it, decoded to UTF-8 for the memo.
// A NUL byte is no text: it shows as nothing, so it is left out, and what is
// copied or found is what is shown.
#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "viewer/settings/windows_1250.h"

namespace vor::viewer {

// The most UTF-8 bytes that one Windows-1250 byte becomes.
inline constexpr std::size_t kMaxUtf8BytesPerReportByte = 3;

namespace report_decoding {

// The UTF-8 of one byte from 80 hex up: its bytes, padded, and how many there are.
struct Utf8Sequence {
  std::array<char, kMaxUtf8BytesPerReportByte> bytes{};
  std::size_t length = 0;
};

// Every character of the upper half is below U+10000 and above U+007F: two or
// three bytes of UTF-8.
constexpr Utf8Sequence EncodeUtf8(char16_t c) {
  Utf8Sequence sequence;
  if (c < 0x800) {
    sequence.bytes = {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F)), 0};
    sequence.length = 2;
  } else {
    sequence.bytes = {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                      static_cast<char>(0x80 | (c & 0x3F))};
    sequence.length = 3;
  }
  return sequence;
}

inline constexpr std::array<Utf8Sequence, 128> kHighHalfUtf8 = [] {
  std::array<Utf8Sequence, 128> table;
  for (std::size_t i = 0; i < table.size(); ++i) table[i] = EncodeUtf8(kWindows1250HighHalf[i]);
  return table;
}();

}  // namespace report_decoding

// Writes one byte decoded at `out`, which must have room for MaxUtf8BytesPerReportByte
// bytes (a whole padded sequence is always written), and returns the end of what it
// wrote (`out` itself for a NUL). Inline: the one-pass loader decodes its high bytes
// one at a time.
inline char* DecodeReportByte(char byte, char* out) {
  const auto value = static_cast<unsigned char>(byte);
  if (value == 0) return out;
  if (value < 0x80) {
    *out = byte;
    return out + 1;
  }
  const report_decoding::Utf8Sequence& sequence = report_decoding::kHighHalfUtf8[value - 0x80];
  std::memcpy(out, sequence.bytes.data(), sequence.bytes.size());
  return out + sequence.length;
}

// Writes `windows1250` decoded at `out`, which must have room for
// MaxUtf8BytesPerReportByte bytes per byte of `windows1250`, and returns the end of
// what it wrote. The same characters as Windows1250ToUtf8 but for the NULs left
// out, faster on report text: its ASCII runs are copied eight bytes at a time, and
// nothing is allocated.
char* DecodeReportText(std::string_view windows1250, char* out);

// Appends `windows1250` decoded onto the end of `utf8`.
void AppendDecodedReportText(std::string& utf8, std::string_view windows1250);

}  // namespace vor::viewer
