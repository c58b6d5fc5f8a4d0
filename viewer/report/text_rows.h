#pragma once
// Word wrap without a text layout engine. On a fixed-pitch font every character
// is one cell, so the rows of a line follow from its blanks and the row width
// alone: rows break after blanks, blanks that do not fit hang past the row's
// end, and a word longer than a row breaks anywhere. A tab advances to the next
// multiple of the tab stop, counted from the row's start. A proportional font
// gives every character its measured advance instead.
//
// Lines are UTF-8 without their '\n'; a character starts at every byte that is
// not a continuation byte (10xxxxxx), so a line has no more characters than
// bytes.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "viewer/report/compressed_positions.h"

namespace vor::viewer {

struct RowMetrics {
  std::int64_t rowWidth = 80;  // units a row holds; taken as at least 1
  std::int64_t tabStop = 8;    // units; taken as at least 1
  // The advance of a character in units; empty for a fixed-pitch font, where
  // every character is one unit (cell).
  std::function<std::int64_t(char32_t)> advance;
};

// Where the row after the one that starts at byte `start` begins; line.size()
// when that row is the line's last.
std::size_t NextRowStart(std::string_view line, std::size_t start, const RowMetrics& metrics);

// How many rows the line takes (an empty line takes one). A fixed-pitch line of
// no more bytes than the row is wide and without a tab is one row, unscanned;
// `mayHoldTab` false says the line has no tab without looking.
std::size_t RowCountOf(std::string_view line, const RowMetrics& metrics, bool mayHoldTab = true);

// The byte offsets at which the line's rows start: 0 first.
std::vector<std::size_t> RowStartsOf(std::string_view line, const RowMetrics& metrics);

// The x of byte `offset` in a row (`row` is the row's bytes), in units from the
// row's start.
std::int64_t XInRow(std::string_view row, std::size_t offset, const RowMetrics& metrics);

// The character boundary in a row nearest to `x` units from its start: a
// character is passed when x reaches its middle. At most row.size().
std::size_t OffsetInRowAt(std::string_view row, std::int64_t x, const RowMetrics& metrics);

// The next character boundary after `offset` (row.size() at most), and the one before.
std::size_t NextCharacter(std::string_view text, std::size_t offset);
std::size_t PreviousCharacter(std::string_view text, std::size_t offset);

// The code point that starts at `offset` (U+FFFD for a malformed sequence).
char32_t CodePointAt(std::string_view text, std::size_t offset);

// The rows of every line of a text for one set of metrics: a row count per
// line, kept as a prefix sum, so a row finds its line by binary search. The sums
// are packed: lines of one row each, most of a report, cost next to nothing.
class RowIndex {
 public:
  RowIndex() { firstRows_.Append(0); }

  // Forgets every line and measures from now on with `metrics`.
  void Reset(RowMetrics metrics);
  void AppendLine(std::string_view line);
  // A line measured elsewhere: `rows` is at least 1.
  void AppendRows(std::size_t rows);
  // Forgets the lines from `lineCount` on, as when a followed report's last line is read again.
  void TruncateLines(std::size_t lineCount) { firstRows_.Truncate(lineCount + 1); }

  const RowMetrics& Metrics() const { return metrics_; }
  std::size_t LineCount() const { return firstRows_.Size() - 1; }
  std::uint64_t RowCount() const { return firstRows_.Back(); }
  // The line that holds `row` (the last line for a row beyond the end).
  std::size_t LineOfRow(std::uint64_t row) const;
  std::uint64_t FirstRowOf(std::size_t line) const { return firstRows_.At(line); }
  std::size_t RowsOf(std::size_t line) const {
    return static_cast<std::size_t>(firstRows_.At(line + 1) - firstRows_.At(line));
  }
  // The heap bytes the index holds.
  std::size_t MemoryBytes() const { return firstRows_.MemoryBytes(); }

 private:
  RowMetrics metrics_;
  CompressedPositions firstRows_;  // the first row of every line, and the row count after the last
};

}  // namespace vor::viewer
