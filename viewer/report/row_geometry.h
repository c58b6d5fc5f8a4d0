#pragma once
// The shown text's rows: which bytes of which line a row holds, the row that
// holds an offset, and x within a row, in the units of the rows' metrics (cells,
// or sixteenths of a pixel). Over a model and the rows of its lines, measured by
// the view or where the model was read. Only the lines asked about are read, and
// only those that wrap: a one-row line is known from its line starts alone. The
// row starts of the long lines last asked about are kept, so that painting a
// screenful of a wrapped line does not lay it out again for every row.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "viewer/report/report_model.h"
#include "viewer/report/text_rows.h"

namespace vor::viewer {

// One row: its number, its line, and its bytes [start, end) of the text.
struct TextRow {
  std::uint64_t row = 0;
  std::size_t line = 0;
  std::size_t start = 0;
  std::size_t end = 0;
  bool lastOfLine = true;  // the line's '\n' comes after it
};

class RowGeometry {
 public:
  // Over `text` and the rows measured for its lines: both outlive the geometry or
  // are shown anew, and the rows cover the model's lines (those beyond them are
  // left out).
  // What was kept of rows shown before goes.
  void Show(const ReportModel& text, const RowIndex& rows);

  // No rows while the model has no lines, whatever rows are left from before.
  std::uint64_t RowCount() const;
  const RowMetrics& Metrics() const;

  // The calls below want RowCount() above 0. `row` past the end gives the last row.
  TextRow RowAt(std::uint64_t row) const;
  // The row that holds byte `offset` (a line end is on its line's last row).
  TextRow RowOf(std::size_t offset) const;
  // The row's bytes, read from the model.
  std::string Bytes(const TextRow& row) const;
  // The x of byte `offset` of the text, which the row holds.
  std::int64_t XOf(const TextRow& row, std::size_t offset) const;
  // The caret place in `row` nearest to `x`. The end of a row that is not its
  // line's last is the next row's start: the caret stops a character before it.
  std::size_t OffsetAt(std::uint64_t row, std::int64_t x) const;
  // Where End takes the caret in the row: its end on a line's last row, its last
  // character's start on the others.
  std::size_t LastCaretOf(const TextRow& row) const;

 private:
  // The byte offsets in the line at which its rows start: 0 first.
  const std::vector<std::size_t>& LineRowStarts(std::size_t line) const;
  std::size_t LastLine(std::size_t line) const;

  const ReportModel* text_ = nullptr;
  const RowIndex* rows_ = nullptr;
  mutable std::unordered_map<std::size_t, std::vector<std::size_t>> rowStarts_;  // of long lines lately asked about
};

}  // namespace vor::viewer
