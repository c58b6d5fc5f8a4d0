#pragma once
// Cleaning of one report line before it is shown: interaction lines emptied, the
// solver's prompts removed, frame edges and bars turned into "-" and "|".
// Works on raw bytes (Windows-1250 as the solver wrote them), before any decoding,
// and in time linear in the line's length whatever the line holds.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vor::viewer {

// Every byte the filter looks for: the first bytes it needs of "!!", "<Enter>",
// "WIERSZ" and "KOLUMN", the '>' of every prompt, and the corners and the bar that
// begin its box pairs.
inline constexpr std::array<unsigned char, 8> kFilterBytes = {'!', '<', '>', 'K', 'W', 0xDA, 0xC0, 0xB3};

// Which of kFilterBytes a line holds, a bit each: the filter skips the steps whose
// bytes are absent. Triggers that claim a byte the line lacks cost time, never a
// different result.
using FilterTriggers = std::uint8_t;

// The trigger bit of each byte; 0 for the bytes the filter never looks for.
inline constexpr std::array<FilterTriggers, 256> kFilterTriggerOfByte = [] {
  std::array<FilterTriggers, 256> table{};
  for (std::size_t i = 0; i < kFilterBytes.size(); ++i) table[kFilterBytes[i]] = static_cast<FilterTriggers>(1U << i);
  return table;
}();

// Rewrites `line` in place; it may come out empty (the loader then drops it).
void FilterReportLine(std::string& line);

// The same result without touching `line`: `line` itself when the filter leaves it as
// it is (most report lines), an empty view when the filter empties it, otherwise
// `scratch` holding the rewritten line. Lets a reader's view be filtered with no copy.
// `line` may be a view of the whole of `scratch`, which is then rewritten in place.
std::string_view FilterReportLine(std::string_view line, std::string& scratch);
// The triggers of `line`; 0 when the filter leaves it as it is.
FilterTriggers FilterTriggersIn(std::string_view line);
// The same as above for a line whose triggers are known.
std::string_view FilterReportLine(std::string_view line, std::string& scratch, FilterTriggers triggers);

// Turns one frame edge into dashes: when the first occurrence of `closingPair` in the
// whole line starts after `opening` (0-based position of an opening pair), every
// byte from `opening` through the closing pair's last byte becomes '-'.
// Otherwise, and when `opening` is npos, the line stays as it is.
void FillBoxRun(std::string& line, std::size_t opening, std::string_view closingPair);

}  // namespace vor::viewer
