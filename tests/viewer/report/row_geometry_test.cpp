// The rows of a model's text: rows and their bytes on a table of texts, the row
// of every offset and x in a row and back against the plain layout of each line,
// rows measured elsewhere and measured anew, and a line of a megabyte read once
// however many of its rows are asked for.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/counting_report_model.h"
#include "viewer/report/report_text.h"
#include "viewer/report/row_geometry.h"
#include "viewer/report/text_rows.h"

namespace {

using vor::report_test::CountingReportModel;
using vor::viewer::ReportModel;
using vor::viewer::RowGeometry;
using vor::viewer::RowIndex;
using vor::viewer::RowMetrics;
using vor::viewer::TextRow;

RowMetrics Cells(std::int64_t width) { return {.rowWidth = width, .tabStop = 8, .advance = {}}; }

// Every character but ASCII two units wide: a stand-in for a proportional font.
RowMetrics Wide(std::int64_t width) {
  return {.rowWidth = width, .tabStop = 8, .advance = [](char32_t c) -> std::int64_t { return c < 0x80 ? 1 : 2; }};
}

RowIndex Measured(const ReportModel& text, RowMetrics metrics) {
  RowIndex rows;
  rows.Reset(std::move(metrics));
  for (std::size_t line = 0; line < text.LineCount(); ++line) rows.AppendLine(text.Line(line));
  return rows;
}

struct RowsCase {
  const char* name;
  std::string lines;
  RowMetrics metrics;
  std::vector<TextRow> rows;
};

void PrintTo(const RowsCase& c, std::ostream* out) { *out << c.name; }

class RowsOfAText : public testing::TestWithParam<RowsCase> {};

TEST_P(RowsOfAText, HoldTheirLinesBytes) {
  const RowsCase& c = GetParam();
  CountingReportModel text(c.lines);
  const RowIndex rows = Measured(text, c.metrics);
  RowGeometry geometry;
  geometry.Show(text, rows);
  ASSERT_EQ(geometry.RowCount(), c.rows.size());
  for (std::size_t i = 0; i < c.rows.size(); ++i) {
    const TextRow row = geometry.RowAt(i);
    const TextRow& want = c.rows[i];
    SCOPED_TRACE(testing::Message() << "row " << i);
    EXPECT_EQ(row.row, i);
    EXPECT_EQ(row.line, want.line);
    EXPECT_EQ(row.start, want.start);
    EXPECT_EQ(row.end, want.end);
    EXPECT_EQ(row.lastOfLine, want.lastOfLine);
  }
  // Past the end: the last row.
  EXPECT_EQ(geometry.RowAt(c.rows.size() + 5).row, c.rows.size() - 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RowsOfAText,
    testing::Values(
        RowsCase{"one row a line", "ab\ncd\n", Cells(10), {{0, 0, 0, 2, true}, {1, 1, 3, 5, true}}},
        RowsCase{"a wrapped line, an empty one, a short one",
                 "abc def ghi\n\nxy\n",
                 Cells(4),
                 {{0, 0, 0, 4, false},
                  {1, 0, 4, 8, false},
                  {2, 0, 8, 11, true},
                  {3, 1, 12, 12, true},
                  {4, 2, 13, 15, true}}},
        // "źdźbło" is 9 bytes; its Polish letters two units wide, the others one.
        RowsCase{"letters of two bytes and two units", "źdźbło\n", Wide(5), {{0, 0, 0, 5, false}, {1, 0, 5, 9, true}}},
        RowsCase{"the last line without its line end",
                 "ab\nabcdef",
                 Cells(3),
                 {{0, 0, 0, 2, true}, {1, 1, 3, 6, false}, {2, 1, 6, 9, true}}}),
    [](const testing::TestParamInfo<RowsCase>& info) { return std::to_string(info.index); });

std::string RandomLines(std::mt19937& random, int lines) {
  static const std::vector<std::string> kPieces = {"ab", "źdźbło", "wiersz", " ", "  ", "\t", "😀", "x"};
  std::string text;
  for (int line = 0; line < lines; ++line) {
    const int pieces = std::uniform_int_distribution<int>(0, 12)(random);
    for (int i = 0; i < pieces; ++i) text += kPieces[std::uniform_int_distribution<std::size_t>(0, 7)(random)];
    text += '\n';
  }
  return text;
}

// Every offset, from the plain layout of each line: the row that holds it, its x
// in that row, and the offset the x gives back.
TEST(RowGeometry, EveryOffsetAsThePlainLayoutOfItsLine) {
  std::mt19937 random(13);
  for (int round = 0; round < 30; ++round) {
    const RowMetrics metrics = round % 2 == 0 ? Cells(7) : Wide(9);
    const vor::viewer::ReportText text = [&] {
      vor::viewer::ReportText t;
      t.AppendLines(RandomLines(random, 8));
      return t;
    }();
    const RowIndex rows = Measured(text, metrics);
    RowGeometry geometry;
    geometry.Show(text, rows);
    std::uint64_t row = 0;
    for (std::size_t line = 0; line < text.LineCount(); ++line) {
      const std::string bytes = text.Line(line);
      const std::vector<std::size_t> starts = vor::viewer::RowStartsOf(bytes, metrics);
      for (std::size_t r = 0; r < starts.size(); ++r, ++row) {
        const bool last = r + 1 == starts.size();
        const std::size_t end = last ? bytes.size() : starts[r + 1];
        const std::string_view rowBytes = std::string_view(bytes).substr(starts[r], end - starts[r]);
        const std::size_t base = text.LineStart(line) + starts[r];
        SCOPED_TRACE(testing::Message() << "round " << round << " line " << line << " row " << r);
        ASSERT_EQ(geometry.RowAt(row).start, base);
        EXPECT_EQ(geometry.Bytes(geometry.RowAt(row)), rowBytes);
        // The line end is on the line's last row; a row's end on the next row, but for the last.
        for (std::size_t at = 0; at < rowBytes.size() || (last && at == rowBytes.size());
             at = vor::viewer::NextCharacter(rowBytes, at)) {
          const TextRow holder = geometry.RowOf(base + at);
          ASSERT_EQ(holder.row, row) << "at " << at;
          const std::int64_t x = geometry.XOf(holder, base + at);
          EXPECT_EQ(x, vor::viewer::XInRow(rowBytes, at, metrics));
          EXPECT_EQ(geometry.OffsetAt(row, x), base + at);
          if (at == rowBytes.size()) break;
        }
        // Far right: the row's end on the last row, its last character before the next row.
        const std::size_t farRight = geometry.OffsetAt(row, 1000);
        EXPECT_EQ(farRight, geometry.LastCaretOf(geometry.RowAt(row)));
        EXPECT_EQ(farRight, last || rowBytes.empty()
                                ? base + rowBytes.size()
                                : base + vor::viewer::PreviousCharacter(rowBytes, rowBytes.size()));
      }
    }
    EXPECT_EQ(row, geometry.RowCount());
  }
}

TEST(RowGeometry, AMegabyteLineIsReadOnceForAllItsRows) {
  const std::string line(1 << 20, 'a');
  CountingReportModel text("baner\n" + line + "\nkoniec\n");
  text.MeasureRows(Cells(40));  // measured where the model was read, as a file's are
  RowGeometry geometry;
  geometry.Show(text, *text.MeasuredRows());
  const std::uint64_t rows = 1 + (line.size() + 39) / 40 + 1;
  ASSERT_EQ(geometry.RowCount(), rows);
  text.ForgetReads();
  for (const std::uint64_t row : {std::uint64_t{1}, rows / 2, rows - 2, rows / 3, rows - 1}) {
    const TextRow at = geometry.RowAt(row);
    EXPECT_EQ(geometry.RowOf(at.start).row, row);
    const std::size_t wanted = row == rows - 1 ? 6 : row == rows - 2 ? line.size() % 40 : 40;
    EXPECT_EQ(geometry.Bytes(at).size(), wanted);
  }
  const TextRow last = geometry.RowAt(rows - 2);
  EXPECT_EQ(last.end, text.LineStart(1) + line.size());
  EXPECT_TRUE(last.lastOfLine);
  EXPECT_EQ(geometry.RowOf(last.end).row, rows - 2);  // the line end
  EXPECT_EQ(text.linesRead, std::vector<std::size_t>{1});
  for (const auto& range : text.rangesRead) EXPECT_LE(range.to - range.from, 40U);
}

// Rows measured anew for another width, in the same index: what was kept of the
// old ones goes, with Forget or without.
TEST(RowGeometry, RowsMeasuredAnewAreFollowed) {
  CountingReportModel text(std::string(100, 'a') + "\n" + std::string(100, 'b') + "\n");
  RowIndex rows = Measured(text, Cells(10));
  RowGeometry geometry;
  geometry.Show(text, rows);
  EXPECT_EQ(geometry.RowOf(150).row, 14U);
  rows = Measured(text, Cells(20));
  geometry.Show(text, rows);  // the same index, measured anew
  EXPECT_EQ(geometry.RowOf(150).row, 7U);
  EXPECT_EQ(geometry.RowAt(7).start, 141U);
  // Told nothing, a row count that no longer fits what was kept is noticed too.
  rows = Measured(text, Cells(25));
  EXPECT_EQ(geometry.RowOf(150).row, 5U);
}

}  // namespace
