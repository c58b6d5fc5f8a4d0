/*
 * Maps between row numbers, byte offsets and x positions over a model and its row index, to which
 * it only points. Row numbers come from the index, while the byte starts of the rows in a wrapped
 * line are laid out on demand and cached per line. RowOf and OffsetAt both end in RowAt.
 */
#include "viewer/report/row_geometry.h"

#include <algorithm>

#include "viewer/report/model_offsets.h"

namespace vor::viewer {

void RowGeometry::Show(const ReportModel& text, const RowIndex& rows) {
  text_ = &text;
  rows_ = &rows;
  // Cached row starts belong to the previous model's lines.
  rowStarts_.clear();
}

std::uint64_t RowGeometry::RowCount() const {
  if (rows_ == nullptr || text_->LineCount() == 0) return 0;
  return rows_->RowCount();
}

const RowMetrics& RowGeometry::Metrics() const {
  static const RowMetrics kNone;
  return rows_ == nullptr ? kNone : rows_->Metrics();
}

std::size_t RowGeometry::LastLine(std::size_t line) const {
  // Clamps to the last line that both the rows and the model cover.
  return std::min({line, rows_->LineCount() - 1, text_->LineCount() - 1});
}

const std::vector<std::size_t>& RowGeometry::LineRowStarts(std::size_t line) const {
  static const std::vector<std::size_t> kOneRow{0};
  const std::size_t rows = rows_->RowsOf(line);
  if (rows == 1) return kOneRow;
  // A screenful of long lines is plenty to keep.
  constexpr std::size_t kKept = 256;
  // A cached entry is used only while its length matches the row count the index now gives, so a
  // line measured anew is laid out again.
  if (const auto found = rowStarts_.find(line); found != rowStarts_.end() && found->second.size() == rows) {
    return found->second;
  }
  // The whole cache goes at once when full, not just its oldest entry.
  if (rowStarts_.size() >= kKept) rowStarts_.clear();
  return rowStarts_[line] = vor::viewer::RowStartsOf(text_->Line(line), rows_->Metrics());
}

TextRow RowGeometry::RowAt(std::uint64_t row) const {
  const std::size_t line = LastLine(rows_->LineOfRow(row));
  const std::vector<std::size_t>& starts = LineRowStarts(line);
  const std::uint64_t first = rows_->FirstRowOf(line);
  // Example: starts {0, 40, 80} and first row 10: row 11 gives inLine 1, bytes 40 to 80 of the
  // line; row 15 is clamped to 2, the last row, which ends at the line's length.
  const auto inLine = static_cast<std::size_t>(std::min<std::uint64_t>(row - std::min(row, first), starts.size() - 1));
  const std::size_t lineStart = text_->LineStart(line);
  const bool last = inLine + 1 == starts.size();
  const std::size_t end = last ? LineLength(*text_, line) : starts[inLine + 1];
  return {.row = first + inLine,
          .line = line,
          .start = lineStart + starts[inLine],
          .end = lineStart + end,
          .lastOfLine = last};
}

TextRow RowGeometry::RowOf(std::size_t offset) const {
  const std::size_t line = LastLine(text_->LineAt(offset));
  const std::vector<std::size_t>& starts = LineRowStarts(line);
  const std::size_t inLine = offset - std::min(offset, text_->LineStart(line));
  // With starts {0, 40, 80}, offset 40 falls on row 1: a row's end is the next row's start.
  const auto after = std::upper_bound(starts.begin(), starts.end(), inLine);
  return RowAt(rows_->FirstRowOf(line) + static_cast<std::uint64_t>(after - starts.begin() - 1));
}

std::string RowGeometry::Bytes(const TextRow& row) const { return text_->Text(row.start, row.end); }

std::int64_t RowGeometry::XOf(const TextRow& row, std::size_t offset) const {
  return XInRow(Bytes(row), offset - std::min(offset, row.start), Metrics());
}

std::size_t RowGeometry::OffsetAt(std::uint64_t row, std::int64_t x) const {
  const TextRow span = RowAt(row);
  const std::string bytes = Bytes(span);
  const std::size_t inRow = OffsetInRowAt(bytes, x, Metrics());
  if (inRow == bytes.size() && !span.lastOfLine && inRow > 0) return span.start + PreviousCharacter(bytes, inRow);
  return span.start + inRow;
}

std::size_t RowGeometry::LastCaretOf(const TextRow& row) const {
  // An empty row has no last character to step back to.
  if (row.lastOfLine || row.end == row.start) return row.end;
  const std::string bytes = Bytes(row);
  return row.start + PreviousCharacter(bytes, bytes.size());
}

}  // namespace vor::viewer
