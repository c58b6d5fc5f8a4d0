#include "viewer/settings/file_name_case.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace vor::viewer {
namespace {

struct CodePoint {
  char32_t value;
  std::size_t length;  // bytes of its UTF-8 form
};

// The two-byte UTF-8 character at the start of `bytes`, when there is one:
// the folded letters all lie below U+0800.
std::optional<CodePoint> TwoByteCharacter(std::string_view bytes) {
  if (bytes.size() < 2) return std::nullopt;
  const auto lead = static_cast<std::uint8_t>(bytes[0]);
  const auto trail = static_cast<std::uint8_t>(bytes[1]);
  if (lead < 0xC2 || lead > 0xDF || (trail & 0xC0) != 0x80) return std::nullopt;
  return CodePoint{static_cast<char32_t>((lead & 0x1F) << 6 | (trail & 0x3F)), 2};
}

// The small letter of a capital of Latin-1 or Latin Extended-A; any other
// character unchanged.
char32_t SmallLetter(char32_t c) {
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
  // Latin Extended-A pairs each capital with the small letter after it, the
  // capital on an even code in two runs and on an odd code in two others;
  // the dotted capital I and the dotless small i (U+0130, U+0131) are no pair.
  const bool evenCapitals = (c >= 0x100 && c <= 0x137 && c != 0x130) || (c >= 0x14A && c <= 0x177);
  const bool oddCapitals = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
  if ((evenCapitals && c % 2 == 0) || (oddCapitals && c % 2 == 1)) return c + 1;
  if (c == 0x178) return 0xFF;  // Ÿ
  return c;
}

void AppendTwoByteUtf8(std::string& out, char32_t c) {
  out += static_cast<char>(0xC0 | (c >> 6));
  out += static_cast<char>(0x80 | (c & 0x3F));
}

}  // namespace

std::string FoldedFileName(std::string_view name) {
  std::string folded;
  folded.reserve(name.size());
  for (std::size_t i = 0; i < name.size();) {
    const char byte = name[i];
    if (byte >= 'A' && byte <= 'Z') {
      folded += static_cast<char>(byte - 'A' + 'a');
      ++i;
    } else if (const std::optional<CodePoint> c = TwoByteCharacter(name.substr(i))) {
      AppendTwoByteUtf8(folded, SmallLetter(c->value));
      i += c->length;
    } else {
      folded += byte;
      ++i;
    }
  }
  return folded;
}

bool SameFileNameIgnoringCase(std::string_view a, std::string_view b) {
  return a == b || FoldedFileName(a) == FoldedFileName(b);
}

}  // namespace vor::viewer
