#pragma once
// Finding text in the shown report, forwards and backwards, as the viewer's find
// command does: byte offsets into UTF-8 text, fast enough for a report of hundreds
// of megabytes. Wrapping around at the ends is left to the caller.
#include <cstddef>
#include <optional>
#include <string_view>

namespace vor::viewer {

struct TextMatch {
  std::size_t offset;  // bytes into the text
  std::size_t length;  // bytes of the text matched
};

// The first match of `needle` (UTF-8) that starts at or after `from`, or nothing.
// Without matchCase, letters fold as QString's case-insensitive indexOf folds them
// (Unicode simple case folding: ASCII, Polish and every other letter of the
// Windows-1250 repertoire), character by character; a byte that is not part of
// well-formed UTF-8 only matches itself. An empty needle matches nothing.
std::optional<TextMatch> FindForward(std::string_view text, std::string_view needle, std::size_t from, bool matchCase);

// The last match that starts before `before`, or nothing. A match may reach past
// `before`.
std::optional<TextMatch> FindBackward(std::string_view text, std::string_view needle, std::size_t before,
                                      bool matchCase);

}  // namespace vor::viewer
