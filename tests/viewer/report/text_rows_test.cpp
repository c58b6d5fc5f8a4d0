// The row layout: rows of a line for a width, against a table and against the
// plain word-by-word reference on many random lines; positions in a row and back;
// the row index over many lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "tests/support/reference_text_rows.h"
#include "viewer/report/text_rows.h"

namespace {

using vor::viewer::RowMetrics;

// The advance is left empty. As the table's Polish and box-drawing rows show, every character is
// then one cell, and a tab runs to the next multiple of 8.
RowMetrics Cells(std::int64_t width) { return RowMetrics{.rowWidth = width, .tabStop = 8, .advance = {}}; }

// Every character but ASCII two units wide: a stand-in for a proportional font.
RowMetrics Wide(std::int64_t width) {
  // ASCII is 1 unit and anything from 0x80 up is 2, so a Polish letter can be too wide for a
  // one-unit row.
  return RowMetrics{
      .rowWidth = width, .tabStop = 8, .advance = [](char32_t c) -> std::int64_t { return c < 0x80 ? 1 : 2; }};
}

// Cuts the line at each row start. Row i ends where row i+1 starts, and the last row runs to the
// line's end, so the rows always add up to the whole line.
std::vector<std::string> Rows(std::string_view line, const RowMetrics& metrics) {
  const std::vector<std::size_t> starts = vor::viewer::RowStartsOf(line, metrics);
  std::vector<std::string> rows;
  for (std::size_t i = 0; i < starts.size(); ++i) {
    const std::size_t end = i + 1 < starts.size() ? starts[i + 1] : line.size();
    rows.emplace_back(line.substr(starts[i], end - starts[i]));
  }
  return rows;
}

// One row of the wrap table: a line, a width in cells, and the rows expected.
struct WrapCase {
  const char* name;
  std::string line;
  std::int64_t width;
  std::vector<std::string> rows;
};

void PrintTo(const WrapCase& c, std::ostream* out) { *out << c.name; }

class RowsOfALine : public testing::TestWithParam<WrapCase> {};

// Checks the row starts through Rows, and that RowCountOf gives the same count without building
// the starts.
TEST_P(RowsOfALine, BreakAfterBlanksOrAnywhereInALongWord) {
  const WrapCase& c = GetParam();
  EXPECT_EQ(Rows(c.line, Cells(c.width)), c.rows);
  EXPECT_EQ(vor::viewer::RowCountOf(c.line, Cells(c.width)), c.rows.size());
}

// Take "ab cdefghij k" at width 4. "ab " fits. "cdefghij" is longer than any row, so it breaks
// anywhere into "cdef" and "ghij ", whose blank hangs, and then "k". For "a\tb" at width 9, the
// tab runs from 1 to 8 and b fills 8..9.
INSTANTIATE_TEST_SUITE_P(
    Table, RowsOfALine,
    testing::Values(WrapCase{"empty", "", 5, {""}}, WrapCase{"exactly the width", "abcde", 5, {"abcde"}},
                    WrapCase{"words move whole", "ab cd ef", 5, {"ab cd ", "ef"}},
                    WrapCase{"a word that does not fit moves", "ab cdef", 5, {"ab ", "cdef"}},
                    WrapCase{"a blank at the edge hangs", "abcde fg", 5, {"abcde ", "fg"}},
                    WrapCase{"a run of blanks hangs whole", "abc     de", 4, {"abc     ", "de"}},
                    WrapCase{"trailing blanks add no row", "abc   ", 3, {"abc   "}},
                    WrapCase{"a long word breaks anywhere", "abcdefghij", 4, {"abcd", "efgh", "ij"}},
                    WrapCase{"a long word after a short one", "ab cdefghij k", 4, {"ab ", "cdef", "ghij ", "k"}},
                    WrapCase{"leading blanks stay", "  abcd", 4, {"  ", "abcd"}},
                    WrapCase{"a tab advances to the next stop", "a\tb", 9, {"a\tb"}},
                    WrapCase{"a tab past the edge hangs", "abcdef\tgh", 7, {"abcdef\t", "gh"}},
                    WrapCase{"a tab is a blank to break after", "ab\tcdefgh", 10, {"ab\t", "cdefgh"}},
                    WrapCase{"tabs count from the row's start", "abcd efgh\tij", 6, {"abcd ", "efgh\t", "ij"}},
                    WrapCase{"a tab longer than the row", "\tab", 3, {"\t", "ab"}},
                    WrapCase{"Polish letters are one cell each", "zażółć gęślą jaźń", 6, {"zażółć ", "gęślą ", "jaźń"}},
                    WrapCase{"a long word of two-byte letters", "ąąąąąą", 4, {"ąąąą", "ąą"}},
                    WrapCase{"box drawing, three bytes a cell", "│─│ ─", 3, {"│─│ ", "─"}},
                    WrapCase{"width one", "ab c", 1, {"a", "b ", "c"}},
                    WrapCase{"a width below one is one", "ab", 0, {"a", "b"}}),
    [](const testing::TestParamInfo<WrapCase>& info) {
      // This makes the same gtest-safe name as in the cursor test: every character that is not a
      // letter or digit becomes '_'.
      std::string name;
      for (const char ch : std::string(info.param.name))
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

// Lines of blanks, tabs, short and long words, Polish letters and box drawing.
std::string RandomLine(std::mt19937& random) {
  // The single blank appears twice to make breaks frequent. The 26-letter word is wider than most
  // of the widths 1..30, which forces mid-word breaks.
  static const std::vector<std::string> kPieces{
      " ", " ", "  ", "\t", "a", "ab", "abc", "wynik", "ą", "Łódź", "│", "─", "abcdefghijklmnopqrstuvwxyz"};
  std::uniform_int_distribution<std::size_t> count(0, 40);
  std::uniform_int_distribution<std::size_t> pick(0, kPieces.size() - 1);
  std::string line;
  for (std::size_t n = count(random); n > 0; --n) line += kPieces[pick(random)];
  return line;
}

TEST(RowsOfALine, AgreeWithTheReferenceOnRandomLines) {
  // A fixed seed keeps the 20000 lines the same on every run.
  std::mt19937 random(20261212);
  std::uniform_int_distribution<std::int64_t> width(1, 30);
  for (int run = 0; run < 20000; ++run) {
    const std::string line = RandomLine(random);
    // Even runs use one-cell metrics and odd runs the two-unit ones, so both advance paths meet
    // the same kind of lines.
    const RowMetrics metrics = run % 2 == 0 ? Cells(width(random)) : Wide(width(random));
    // ASSERT stops at the first disagreement, printing the line and width instead of repeating
    // failures.
    ASSERT_EQ(vor::viewer::RowStartsOf(line, metrics), vor::report_test::ReferenceRowStarts(line, metrics))
        << "line [" << line << "] width " << metrics.rowWidth << (metrics.advance ? " wide" : " cells");
    ASSERT_EQ(vor::viewer::RowCountOf(line, metrics), vor::report_test::ReferenceRowStarts(line, metrics).size());
  }
}

// A file name in the banner may be bytes that are not UTF-8: a stray continuation
// byte goes with the character before it, a plain one or a tab, as everywhere else.
TEST(RowsOfALine, StrayContinuationBytesStayWithTheCharacterBeforeThem) {
  // Byte strings that are not valid UTF-8. Here the reference alone decides where each row starts.
  const std::string lines[] = {
      "\xE2\x94\x82\xE2"
      "b\xFF\xFF\xFF\xFF\x03\x88\xE2\x94",
      "\x00\x00\x03\x88\xDB\x94\x09\x94"
      "baa\x09"
      "b",
      "a\x09\x94\x94 b"};
  for (const std::string& line : lines) {
    // Each line is laid out at several narrow widths in both metrics, where breaks fall near the
    // odd bytes.
    for (const std::int64_t width : {1, 2, 3, 5}) {
      for (const RowMetrics& metrics : {Cells(width), Wide(width)}) {
        EXPECT_EQ(vor::viewer::RowStartsOf(line, metrics), vor::report_test::ReferenceRowStarts(line, metrics))
            << "width " << width << (metrics.advance ? " wide" : " cells");
      }
    }
  }
}

TEST(RowsOfALine, ACharacterWiderThanTheRowTakesARowOfItsOwn) {
  // At Wide(1), ą is 2 units wide, wider than the whole row. It still gets a row to itself rather
  // than being split or stalling the layout.
  EXPECT_EQ(Rows("ąb", Wide(1)), (std::vector<std::string>{"ą", "b"}));
  EXPECT_EQ(Rows("ą  b", Wide(1)), (std::vector<std::string>{"ą  ", "b"}));  // the blanks after it hang
}

// A row, a byte offset in it, and the x there. Each case is checked in both directions.
struct PlaceCase {
  std::string row;
  std::size_t offset;
  std::int64_t x;
};

// A width of 80 keeps every row unwrapped. In "ąbć", offset 2 follows the two-byte ą, so x is 1.
// In "\t\tx", offset 2 follows two tabs, so x is 16.
TEST(PlaceInARow, XOfAnOffsetAndTheOffsetAtThatX) {
  const std::vector<PlaceCase> cases{
      {"abc", 0, 0}, {"abc", 2, 2},  {"abc", 3, 3},  {"ąbć", 2, 1},
      {"ąbć", 5, 3}, {"a\tb", 2, 8}, {"a\tb", 3, 9}, {"\t\tx", 2, 16},
  };
  for (const PlaceCase& c : cases) {
    EXPECT_EQ(vor::viewer::XInRow(c.row, c.offset, Cells(80)), c.x) << c.row << " @" << c.offset;
    EXPECT_EQ(vor::viewer::OffsetInRowAt(c.row, c.x, Cells(80)), c.offset) << c.row << " x" << c.x;
  }
}

// A point maps to the nearer boundary, and a point on a character's exact middle goes to the
// boundary after it. In "aąb", ą spans x 1..3 and x 2 gives 3. The tab in "a\tb" spans 1..8, so 3
// gives 1 and 5 gives 2.
TEST(PlaceInARow, AnXFindsTheNearestBoundary) {
  const RowMetrics wide = Wide(80);                                 // ASCII one unit, others two
  EXPECT_EQ(vor::viewer::OffsetInRowAt("aąb", 1, wide), 1U);        // before ą
  EXPECT_EQ(vor::viewer::OffsetInRowAt("aąb", 2, wide), 3U);        // ą's middle passed
  EXPECT_EQ(vor::viewer::OffsetInRowAt("a\tb", 3, Cells(80)), 1U);  // early in the tab
  EXPECT_EQ(vor::viewer::OffsetInRowAt("a\tb", 5, Cells(80)), 2U);  // past its middle
  EXPECT_EQ(vor::viewer::OffsetInRowAt("abc", 99, Cells(80)), 3U);
  EXPECT_EQ(vor::viewer::OffsetInRowAt("abc", -5, Cells(80)), 0U);
}

TEST(Characters, StepOverWholeCharacters) {
  const std::string text = "aą│b";  // 1, 2, 3 and 1 bytes
  EXPECT_EQ(vor::viewer::NextCharacter(text, 0), 1U);
  EXPECT_EQ(vor::viewer::NextCharacter(text, 1), 3U);
  EXPECT_EQ(vor::viewer::NextCharacter(text, 3), 6U);
  // Offset 7 is the text's end, and NextCharacter stays there.
  EXPECT_EQ(vor::viewer::NextCharacter(text, 7), 7U);
  EXPECT_EQ(vor::viewer::PreviousCharacter(text, 6), 3U);
  EXPECT_EQ(vor::viewer::PreviousCharacter(text, 3), 1U);
  EXPECT_EQ(vor::viewer::PreviousCharacter(text, 0), 0U);
  EXPECT_EQ(vor::viewer::CodePointAt(text, 1), U'ą');
  EXPECT_EQ(vor::viewer::CodePointAt(text, 3), U'│');
  // A lead byte with nothing after it decodes as U+FFFD.
  EXPECT_EQ(vor::viewer::CodePointAt("\xC4", 0), U'\uFFFD');   // cut short
  EXPECT_EQ(vor::viewer::CodePointAt("\x85x", 0), U'\uFFFD');  // a stray continuation byte
}

TEST(RowIndex, FindsTheLineOfEveryRow) {
  vor::viewer::RowIndex index;
  index.Reset(Cells(4));
  const std::vector<std::string> lines{"abcdefghij", "", "ab cd", "x"};  // 3, 1, 2, 1 rows
  for (const std::string& line : lines) index.AppendLine(line);
  EXPECT_EQ(index.LineCount(), 4U);
  EXPECT_EQ(index.RowCount(), 7U);
  const std::vector<std::size_t> lineOfRow{0, 0, 0, 1, 2, 2, 3};
  for (std::uint64_t row = 0; row < lineOfRow.size(); ++row) EXPECT_EQ(index.LineOfRow(row), lineOfRow[row]) << row;
  EXPECT_EQ(index.LineOfRow(99), 3U);
  EXPECT_EQ(index.FirstRowOf(2), 4U);
  EXPECT_EQ(index.RowsOf(0), 3U);
  index.Reset(Cells(80));
  EXPECT_EQ(index.RowCount(), 0U);
  EXPECT_EQ(index.LineOfRow(0), 0U);
}

// Row counts measured elsewhere, over more lines than one block of the index
// packs, with a plain prefix sum to check the index against.
class RowIndexOfCounts : public testing::Test {
 protected:
  // Mirrors each AppendRows into firstRows_, a prefix sum where firstRows_[i] is line i's first
  // row and back() is the total row count.
  void Append(std::size_t rows) {
    index_.AppendRows(rows);
    firstRows_.push_back(firstRows_.back() + rows);
  }
  // Keeps lineCount lines plus the leading 0. The min stops a count above the current one, such as
  // 5000, from growing the reference.
  void Truncate(std::size_t lineCount) {
    index_.TruncateLines(lineCount);
    firstRows_.resize(std::min(firstRows_.size(), lineCount + 1));
  }
  // Checks every line's first row and row count, and every row's line, against the prefix sum. A
  // row past the end maps to the last line, or to 0 when there are no lines.
  void ExpectSame() const {
    ASSERT_EQ(index_.LineCount(), firstRows_.size() - 1);
    ASSERT_EQ(index_.RowCount(), firstRows_.back());
    for (std::size_t line = 0; line + 1 < firstRows_.size(); ++line) {
      ASSERT_EQ(index_.FirstRowOf(line), firstRows_[line]) << line;
      ASSERT_EQ(index_.RowsOf(line), firstRows_[line + 1] - firstRows_[line]) << line;
      for (std::uint64_t row = firstRows_[line]; row < firstRows_[line + 1]; ++row) {
        ASSERT_EQ(index_.LineOfRow(row), line) << row;
      }
    }
    EXPECT_EQ(index_.LineOfRow(firstRows_.back() + 5), index_.LineCount() == 0 ? 0 : index_.LineCount() - 1);
  }

  vor::viewer::RowIndex index_;
  // Starts as {0}: zero lines and zero rows.
  std::vector<std::uint64_t> firstRows_{0};
};

// 5000 lines, more than one block of the index packs. About one in eight wraps to 1–4 rows.
TEST_F(RowIndexOfCounts, FindsTheLineOfEveryRow) {
  std::mt19937 random(11);
  // Runs of one-row lines, as most of a report, between lines that wrap.
  for (int i = 0; i < 5000; ++i) Append(random() % 8 == 0 ? 1 + random() % 4 : 1);
  ExpectSame();
}

// 999 forgets only the last of 1000 lines, 300 cuts deep, and 0 empties the index. 5000 exceeds
// the count and keeps every line. After each cut, 200 lines are appended to show the index goes on
// correctly.
TEST_F(RowIndexOfCounts, GoesOnAfterItsLastLinesAreForgotten) {
  std::mt19937 random(12);
  for (int i = 0; i < 1000; ++i) Append(1 + random() % 3);
  // The last line read again, longer now; then a cut deep into the lines.
  for (const std::size_t keep : {std::size_t{999}, std::size_t{300}, std::size_t{0}, std::size_t{5000}}) {
    Truncate(keep);
    ExpectSame();
    for (int i = 0; i < 200; ++i) Append(1 + random() % 2);
    ExpectSame();
  }
}

// AppendLine measures with the metrics given to Reset, while AppendRows takes a count. Measured
// lines are pushed into firstRows_ by hand: 3, then 3 + 2 = 5, then one row for "" gives 6.
TEST_F(RowIndexOfCounts, MeasuredLinesAndCountedOnesAgree) {
  index_.Reset(Cells(4));
  index_.AppendLine("abcdefghij");  // 3 rows
  firstRows_.push_back(3);
  Append(2);
  index_.AppendLine("");
  firstRows_.push_back(6);
  ExpectSame();
}

}  // namespace
