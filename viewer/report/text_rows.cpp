#include "viewer/report/text_rows.h"

#include <algorithm>
#include <utility>

namespace vor::viewer {
namespace {

bool IsContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0U) == 0x80U; }
bool IsBlank(char byte) { return byte == ' ' || byte == '\t'; }

std::int64_t AtLeastOne(std::int64_t value) { return std::max<std::int64_t>(1, value); }

// The width of the character at `offset` when it starts `x` units into its row.
std::int64_t WidthAt(std::string_view text, std::size_t offset, std::int64_t x, const RowMetrics& metrics) {
  if (text[offset] == '\t') {
    const std::int64_t stop = AtLeastOne(metrics.tabStop);
    return stop - x % stop;
  }
  if (!metrics.advance) return 1;
  return std::max<std::int64_t>(0, metrics.advance(CodePointAt(text, offset)));
}

}  // namespace

std::size_t NextCharacter(std::string_view text, std::size_t offset) {
  if (offset >= text.size()) return text.size();
  ++offset;
  while (offset < text.size() && IsContinuation(text[offset])) ++offset;
  return offset;
}

std::size_t PreviousCharacter(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  if (offset == 0) return 0;
  --offset;
  while (offset > 0 && IsContinuation(text[offset])) --offset;
  return offset;
}

char32_t CodePointAt(std::string_view text, std::size_t offset) {
  constexpr char32_t kReplacement = 0xFFFD;
  const auto lead = static_cast<unsigned char>(text[offset]);
  if (lead < 0x80) return lead;
  const std::size_t end = NextCharacter(text, offset);
  const std::size_t length = end - offset;
  const std::size_t expected = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (length != expected || lead >= 0xF8) return kReplacement;
  char32_t value = lead & (0x7FU >> length);
  for (std::size_t i = offset + 1; i < end; ++i) value = value << 6 | (static_cast<unsigned char>(text[i]) & 0x3FU);
  return value;
}

std::size_t NextRowStart(std::string_view line, std::size_t start, const RowMetrics& metrics) {
  const std::int64_t width = AtLeastOne(metrics.rowWidth);
  std::int64_t x = 0;
  std::size_t afterBlank = std::string_view::npos;  // the last place this row may break
  std::size_t i = start;
  while (i < line.size()) {
    const bool ascii = static_cast<unsigned char>(line[i]) < 0x80;
    // Even after an ASCII byte: a stray continuation byte belongs to the character before it.
    const std::size_t next = NextCharacter(line, i);
    const std::int64_t w = ascii && line[i] != '\t' && !metrics.advance ? 1 : WidthAt(line, i, x, metrics);
    if (x + w > width) {
      if (!IsBlank(line[i])) {
        if (afterBlank != std::string_view::npos) return afterBlank;
        if (i != start) return i;  // a word longer than the row breaks here
        i = next;                  // a character wider than the row takes a row of its own
      }
      // Blanks that do not fit hang past the row's end, all of them.
      while (i < line.size() && IsBlank(line[i])) i = NextCharacter(line, i);
      return i;
    }
    x += w;
    if (IsBlank(line[i])) afterBlank = next;
    i = next;
  }
  return line.size();
}

std::size_t RowCountOf(std::string_view line, const RowMetrics& metrics, bool mayHoldTab) {
  if (!metrics.advance && static_cast<std::int64_t>(line.size()) <= metrics.rowWidth &&
      (!mayHoldTab || line.find('\t') == std::string_view::npos)) {
    return 1;
  }
  std::size_t rows = 1;
  for (std::size_t at = NextRowStart(line, 0, metrics); at < line.size(); at = NextRowStart(line, at, metrics)) ++rows;
  return rows;
}

std::vector<std::size_t> RowStartsOf(std::string_view line, const RowMetrics& metrics) {
  std::vector<std::size_t> starts{0};
  for (std::size_t at = NextRowStart(line, 0, metrics); at < line.size(); at = NextRowStart(line, at, metrics)) {
    starts.push_back(at);
  }
  return starts;
}

std::int64_t XInRow(std::string_view row, std::size_t offset, const RowMetrics& metrics) {
  offset = std::min(offset, row.size());
  std::int64_t x = 0;
  for (std::size_t i = 0; i < offset; i = NextCharacter(row, i)) x += WidthAt(row, i, x, metrics);
  return x;
}

std::size_t OffsetInRowAt(std::string_view row, std::int64_t x, const RowMetrics& metrics) {
  std::int64_t left = 0;
  for (std::size_t i = 0; i < row.size(); i = NextCharacter(row, i)) {
    const std::int64_t w = WidthAt(row, i, left, metrics);
    if (2 * x < 2 * left + w) return i;
    left += w;
  }
  return row.size();
}

void RowIndex::Reset(RowMetrics metrics) {
  metrics_ = std::move(metrics);
  firstRows_.Clear();
  firstRows_.Append(0);
}

void RowIndex::AppendLine(std::string_view line) { AppendRows(RowCountOf(line, metrics_)); }

void RowIndex::AppendRows(std::size_t rows) { firstRows_.Append(firstRows_.Back() + rows); }

std::size_t RowIndex::LineOfRow(std::uint64_t row) const {
  if (LineCount() == 0) return 0;
  // The first row count entry is 0, never past row; the entry after the last line is no line's start.
  const std::size_t after = std::min(firstRows_.UpperBound(row), LineCount());
  return after - 1;
}

}  // namespace vor::viewer
