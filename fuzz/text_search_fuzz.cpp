// The report search against plain references, both ways, with and without case.
// Input: a flags byte, two bytes of the start offset, a byte of the needle's length,
// then the needle and the text. With flag bit 1 the bytes are taken as they are
// (matching case: a plain byte search; otherwise only sound results and no fault);
// without it each byte picks a character, so that the text is well-formed UTF-8 of
// ASCII and Windows-1250 letters and QString's own search is the reference.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "tests/support/qt_text_search_reference.h"
#include "viewer/report/text_search.h"

namespace {

using vor::viewer::TextMatch;

std::string Shown(const std::optional<TextMatch>& match) {
  return match ? std::to_string(match->offset) + "+" + std::to_string(match->length) : "none";
}

std::string FromCharacters(std::string_view picks) {
  static const std::vector<std::string> kAlphabet = vor::report_test::SearchAlphabet();
  std::string text;
  for (const char pick : picks) text += kAlphabet[static_cast<unsigned char>(pick) % kAlphabet.size()];
  return text;
}

std::optional<TextMatch> PlainForward(std::string_view text, std::string_view needle, std::size_t from) {
  if (needle.empty() || from > text.size()) return std::nullopt;
  const std::size_t at = text.find(needle, from);
  if (at == std::string_view::npos) return std::nullopt;
  return TextMatch{at, needle.size()};
}

std::optional<TextMatch> PlainBackward(std::string_view text, std::string_view needle, std::size_t before) {
  for (std::size_t at = std::min(before, text.size()); at-- > 0;) {
    if (!needle.empty() && text.substr(at, needle.size()) == needle) return TextMatch{at, needle.size()};
  }
  return std::nullopt;
}

void Compare(const char* what, const std::optional<TextMatch>& fast, const std::optional<TextMatch>& reference,
             std::string_view text, std::string_view needle, std::size_t from) {
  vor::fuzzing::Require(Shown(fast) == Shown(reference), what,
                        "text " + vor::fuzzing::Escaped(text) + "\n  needle " + vor::fuzzing::Escaped(needle) +
                            "\n  offset " + std::to_string(from) + "\n  fast " + Shown(fast) + ", reference " +
                            Shown(reference));
}

// Without a reference for malformed UTF-8: a match lies in the text on the right side
// of the offset, and each direction finds the other's match again.
void CheckSound(std::string_view text, std::string_view needle, std::size_t from) {
  if (const std::optional<TextMatch> m = vor::viewer::FindForward(text, needle, from, false)) {
    vor::fuzzing::Require(m->offset >= from && m->offset + m->length <= text.size(), "forward match out of place");
    Compare("forward match not found backward", vor::viewer::FindBackward(text, needle, m->offset + 1, false), m, text,
            needle, from);
  }
  if (const std::optional<TextMatch> m = vor::viewer::FindBackward(text, needle, from, false)) {
    vor::fuzzing::Require(m->offset < from && m->offset + m->length <= text.size(), "backward match out of place");
    Compare("backward match not found forward", vor::viewer::FindForward(text, needle, m->offset, false), m, text,
            needle, from);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const bool matchCase = (data[0] & 1U) != 0;
  const bool rawBytes = (data[0] & 2U) != 0;
  const std::size_t from = data[1] | (std::size_t{data[2]} << 8);
  const std::string_view rest = input.substr(4);
  const std::size_t needleSize = std::min<std::size_t>(data[3] % 8, rest.size());
  std::string needle(rest.substr(0, needleSize));
  std::string text(rest.substr(needleSize));
  if (rawBytes) {
    if (!matchCase) {
      CheckSound(text, needle, from);
      return 0;
    }
    Compare("forward", vor::viewer::FindForward(text, needle, from, true), PlainForward(text, needle, from), text,
            needle, from);
    Compare("backward", vor::viewer::FindBackward(text, needle, from, true), PlainBackward(text, needle, from), text,
            needle, from);
    return 0;
  }
  needle = FromCharacters(needle);
  text = FromCharacters(text);
  Compare("forward", vor::viewer::FindForward(text, needle, from, matchCase),
          vor::report_test::QtForward(text, needle, from, matchCase), text, needle, from);
  Compare("backward", vor::viewer::FindBackward(text, needle, from, matchCase),
          vor::report_test::QtBackward(text, needle, from, matchCase), text, needle, from);
  return 0;
}
