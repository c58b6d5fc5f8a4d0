/*
 * Converts between Windows-1250 bytes and UTF-8. Bytes below 80 hex pass unchanged, and higher
 * ones are looked up in kWindows1250HighHalf by byte minus 80 hex. The reverse direction decodes
 * each UTF-8 sequence and searches the same table for it, writing '?' for anything it cannot map.
 */
#include "viewer/settings/windows_1250.h"

#include <cstdint>

namespace vor::viewer {

namespace {

// Writes one to three bytes; for example 0x105 gives C4 85 (0xC0 | 4, then 0x80 | 5).
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// One UTF-8 sequence from the start of a text; a malformed one is not ok and
// is skipped a byte at a time.
struct Decoded {
  char32_t c;
  std::size_t length;
  bool ok;
};

Decoded DecodeUtf8(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return {lead, 1, true};
  // A continuation byte (80 to BF hex) or F8 hex and above as lead gets length 0 and is malformed.
  const std::size_t length = (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
  if (length == 0) return {0, 1, false};
  constexpr std::array<char32_t, 5> kMinimum = {0, 0, 0x80, 0x800, 0x10000};  // shortest form of each length
  // The mask keeps the lead's payload bits: 1F for two bytes, 0F for three, 07 for four. Example
  // C4 85: c starts as 4, then becomes (4 << 6) | 5 = 0x105.
  char32_t c = lead & (0x7F >> length);
  const char32_t minimum = kMinimum[length];
  if (text.size() < length) return {0, 1, false};
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return {0, 1, false};
    c = (c << 6) | (byte(i) & 0x3F);
  }
  // Overlong forms (C0 80 gives 0, below the minimum 80 hex), values above 10FFFF and surrogates
  // are rejected; the caller then moves on by one byte only.
  if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {0, 1, false};
  return {c, length, true};
}

char EncodeChar(char32_t c) {
  if (c < 0x80) return static_cast<char>(c);
  // The first table entry equal to c wins; a character absent from the table becomes '?'.
  for (std::size_t i = 0; i < kWindows1250HighHalf.size(); ++i) {
    if (kWindows1250HighHalf[i] == c) return static_cast<char>(0x80 + i);
  }
  return '?';
}

}  // namespace

std::string Windows1250ToUtf8(std::string_view bytes) {
  std::string out;
  // Only a capacity hint: 8 bytes reserve 10, and longer output still grows.
  out.reserve(bytes.size() + bytes.size() / 4);
  for (const char b : bytes) {
    const auto byte = static_cast<unsigned char>(b);
    if (byte < 0x80) {
      out.push_back(b);
    } else {
      AppendUtf8(out, kWindows1250HighHalf[byte - 0x80]);
    }
  }
  return out;
}

std::string Utf8ToWindows1250(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  // DecodeUtf8 reads its first byte unchecked, so it is only called on non-empty text. Each step
  // consumes at least one byte, so the loop ends.
  while (!utf8.empty()) {
    const Decoded d = DecodeUtf8(utf8);
    out.push_back(d.ok ? EncodeChar(d.c) : '?');
    utf8.remove_prefix(d.length);
  }
  return out;
}

}  // namespace vor::viewer
