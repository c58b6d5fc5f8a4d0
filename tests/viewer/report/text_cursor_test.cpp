// The caret and selection over a model: each move on a table of texts (multi-byte
// characters, empty lines, line ends, the last line's end), every move from every
// offset against the same moves done plainly over the whole text, and the reads a
// move makes: only the lines it goes over.
#include <gtest/gtest.h>

#include <QChar>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/counting_report_model.h"
#include "viewer/report/report_text.h"
#include "viewer/report/text_cursor.h"
#include "viewer/report/text_rows.h"

namespace {

using vor::report_test::CountingReportModel;
using vor::viewer::CursorMode;
using vor::viewer::CursorMove;
using vor::viewer::ReportText;
using vor::viewer::TextCursor;

// Builds a ReportText from newline-separated lines through AppendLines. Every test in this file
// builds its text this way.
ReportText TextOf(std::string_view lines) {
  ReportText text;
  text.AppendLines(lines);
  return text;
}

// Places anchor and caret through Select. As the clamping test below shows, Select holds both ends
// to the text and to character starts, so a table row with an offset inside a letter would be
// moved before the move under test.
TextCursor CursorAt(const ReportText& text, std::size_t anchor, std::size_t caret) {
  TextCursor cursor;
  cursor.Select(text, anchor, caret);
  return cursor;
}

// One row of the move table: the text, the cursor before (anchor, caret), the move with its mode,
// and the expected anchor and caret after it.
struct MoveCase {
  const char* name;
  std::string lines;
  std::size_t anchor;
  std::size_t caret;
  CursorMove move;
  CursorMode mode;
  std::size_t wantAnchor;
  std::size_t wantCaret;
};

// Lets gtest print a failing case by its name instead of dumping its fields.
void PrintTo(const MoveCase& c, std::ostream* out) { *out << c.name; }

// Per the table, MoveAnchor collapses the selection onto the new caret, while KeepAnchor leaves
// the anchor where it was and so extends the selection.
constexpr CursorMode kMove = CursorMode::MoveAnchor;
constexpr CursorMode kKeep = CursorMode::KeepAnchor;

class CursorMoves : public testing::TestWithParam<MoveCase> {};

// Each row makes exactly one Move from the placed cursor and checks both ends. A selection that
// was not collapsed shows up in the anchor.
TEST_P(CursorMoves, GoWhereTheViewsKeysGo) {
  const MoveCase& c = GetParam();
  const ReportText text = TextOf(c.lines);
  TextCursor cursor = CursorAt(text, c.anchor, c.caret);
  cursor.Move(text, c.move, c.mode);
  EXPECT_EQ(cursor.Anchor(), c.wantAnchor);
  EXPECT_EQ(cursor.Caret(), c.wantCaret);
}

// "zażółć\n" is z a ż(2) ó(2) ł(2) ć(2): characters start at 0 1 2 4 6 8, the line ends at 10.
INSTANTIATE_TEST_SUITE_P(
    Table, CursorMoves,
    testing::Values(
        MoveCase{"right over a two-byte letter", "zażółć\n", 2, 2, CursorMove::NextCharacter, kMove, 4, 4},
        MoveCase{"left over a two-byte letter", "zażółć\n", 4, 4, CursorMove::PreviousCharacter, kMove, 2, 2},
        MoveCase{"right onto the line end", "zażółć\nx\n", 8, 8, CursorMove::NextCharacter, kMove, 10, 10},
        MoveCase{"right over the line end", "zażółć\nx\n", 10, 10, CursorMove::NextCharacter, kMove, 11, 11},
        MoveCase{"left over the line end", "zażółć\nx\n", 11, 11, CursorMove::PreviousCharacter, kMove, 10, 10},
        MoveCase{"right through an empty line", "a\n\nb\n", 2, 2, CursorMove::NextCharacter, kMove, 3, 3},
        MoveCase{"left into an empty line", "a\n\nb\n", 3, 3, CursorMove::PreviousCharacter, kMove, 2, 2},
        MoveCase{"right stops at the last line's end", "ab\ncd", 5, 5, CursorMove::NextCharacter, kMove, 5, 5},
        MoveCase{"left stops at the start", "ab\n", 0, 0, CursorMove::PreviousCharacter, kMove, 0, 0},
        MoveCase{"shift right extends", "abc\n", 1, 1, CursorMove::NextCharacter, kKeep, 1, 2},
        MoveCase{"right collapses to the selection's end", "abcdef\n", 4, 1, CursorMove::NextCharacter, kMove, 4, 4},
        MoveCase{"left collapses to the selection's start", "abcdef\n", 4, 1, CursorMove::PreviousCharacter, kMove, 1,
                 1},
        MoveCase{"shift left goes on from the caret", "abcdef\n", 4, 2, CursorMove::PreviousCharacter, kKeep, 4, 1},
        MoveCase{"next word in the line", "abc def\n", 1, 1, CursorMove::NextWord, kMove, 4, 4},
        MoveCase{"next word over a line end", "abc def\nghij\n", 4, 4, CursorMove::NextWord, kMove, 8, 8},
        MoveCase{"next word over empty lines and blanks", "ab\n\n  -- cd\n", 0, 0, CursorMove::NextWord, kMove, 9, 9},
        MoveCase{"next word after the last goes to the end", "ab cd\n", 3, 3, CursorMove::NextWord, kMove, 5, 5},
        MoveCase{"next word does not collapse a selection", "ab cd ef\n", 0, 4, CursorMove::NextWord, kMove, 6, 6},
        MoveCase{"previous word from inside a word", "abc def\n", 6, 6, CursorMove::PreviousWord, kMove, 4, 4},
        MoveCase{"previous word over a line end", "abc def\nghij\n", 8, 8, CursorMove::PreviousWord, kMove, 4, 4},
        MoveCase{"previous word of Polish letters", "wynik: źdźbło\n", 15, 15, CursorMove::PreviousWord, kMove, 7, 7},
        MoveCase{"an underscore joins a word", "ab_cd ef\n", 0, 0, CursorMove::NextWord, kMove, 6, 6},
        MoveCase{"shift previous word", "abc def\n", 7, 7, CursorMove::PreviousWord, kKeep, 7, 4},
        MoveCase{"line start", "ab\ncdef\n", 5, 5, CursorMove::LineStart, kMove, 3, 3},
        MoveCase{"line end", "ab\ncdef\n", 4, 4, CursorMove::LineEnd, kMove, 7, 7},
        MoveCase{"text end before the last line end", "ab\ncd\n", 0, 0, CursorMove::TextEnd, kMove, 5, 5},
        MoveCase{"shift text start", "ab\ncd\n", 4, 4, CursorMove::TextStart, kKeep, 4, 0},
        MoveCase{"nothing to move over", "", 0, 0, CursorMove::NextWord, kMove, 0, 0}),
    [](const testing::TestParamInfo<MoveCase>& info) {
      // gtest accepts only letters, digits and underscores in test names. Every other character
      // becomes '_', so "right over a two-byte letter" becomes "right_over_a_two_byte_letter".
      std::string name = info.param.name;
      // The cast to unsigned char keeps isalnum defined for any byte, because passing it a
      // negative char is undefined behaviour.
      std::replace_if(
          name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
      return name;
    });

// One row for the whole-word and whole-line selections: the text, the offset where the selection
// is asked for, and the expected anchor and caret.
struct SelectCase {
  const char* name;
  std::string lines;
  std::size_t at;
  std::size_t wantAnchor;
  std::size_t wantCaret;
};

void PrintTo(const SelectCase& c, std::ostream* out) { *out << c.name; }

class WordAt : public testing::TestWithParam<SelectCase> {};

// SelectWordAt, as the table shows, takes the whole word around `at` within its line. On a blank
// or punctuation it takes that single character. At a line end or on an empty line it selects
// nothing and only places the caret.
TEST_P(WordAt, SelectsTheWordOrOneCharacter) {
  const SelectCase& c = GetParam();
  const ReportText text = TextOf(c.lines);
  TextCursor cursor;
  cursor.SelectWordAt(text, c.at);
  EXPECT_EQ(cursor.Anchor(), c.wantAnchor);
  EXPECT_EQ(cursor.Caret(), c.wantCaret);
}

// Take "wynik: źdźbło, ćma" at 10. "wynik: " is 7 bytes and źdźbło is 2+1+2+1+2+1 = 9 bytes, so
// the word is 7..16. An offset of 50 in "ab\n" lands on the last line's end, 2.
INSTANTIATE_TEST_SUITE_P(Table, WordAt,
                         testing::Values(SelectCase{"a word", "ab cd\n", 4, 3, 5},
                                         SelectCase{"a Polish word", "wynik: źdźbło, ćma\n", 10, 7, 16},
                                         SelectCase{"inside a two-byte letter", "źdźbło\n", 1, 0, 9},
                                         SelectCase{"a blank alone", "ab  cd\n", 2, 2, 3},
                                         SelectCase{"a comma alone", "ab,cd\n", 2, 2, 3},
                                         SelectCase{"the line end: nothing, the caret there", "ab\ncd\n", 2, 2, 2},
                                         SelectCase{"an empty line: nothing", "ab\n\ncd\n", 3, 3, 3},
                                         SelectCase{"past the end: the last line's end", "ab\n", 50, 2, 2},
                                         SelectCase{"a word never reaches over a line end", "ab\ncd\n", 1, 0, 2}));

// SelectLineAt takes the line together with its line end, except on the text's last line. That
// final newline is not part of the selectable text.
class LineAt : public testing::TestWithParam<SelectCase> {};

TEST_P(LineAt, SelectsTheLineWithItsEnd) {
  const SelectCase& c = GetParam();
  const ReportText text = TextOf(c.lines);
  TextCursor cursor;
  cursor.SelectLineAt(text, c.at);
  EXPECT_EQ(cursor.Anchor(), c.wantAnchor);
  EXPECT_EQ(cursor.Caret(), c.wantCaret);
}

// In "ab\ncde\nf\n", line one starts at 3 and its "\n" is at 6, so 3..7 includes the line end. In
// "ab\ncd\n", the last line stops at 5, which is the text's end.
INSTANTIATE_TEST_SUITE_P(Table, LineAt,
                         testing::Values(SelectCase{"a middle line with its end", "ab\ncde\nf\n", 4, 3, 7},
                                         SelectCase{"from its line end", "ab\ncde\nf\n", 6, 3, 7},
                                         SelectCase{"the last line has no end to take", "ab\ncd\n", 3, 3, 5},
                                         SelectCase{"an empty line is its end", "ab\n\ncd\n", 3, 3, 4},
                                         SelectCase{"no lines: nothing", "", 0, 0, 0}));

// "zażółć\nab\n" is 10+1+2+1 = 14 bytes, and its end is 13 because the final newline is excluded.
// The anchor 3 lies inside ż (2..4) and falls back to 2. The caret 100 is held to 13. MoveTo(5),
// inside ó (4..6), lands on 4.
TEST(TextCursor, EndsAreHeldToTheTextAndToWholeCharacters) {
  const ReportText text = TextOf("zażółć\nab\n");
  TextCursor cursor;
  cursor.Select(text, 3, 100);  // inside "ż", past the end
  EXPECT_EQ(cursor.Anchor(), 2U);
  EXPECT_EQ(cursor.Caret(), 13U);
  EXPECT_EQ(cursor.SelectionStart(), 2U);
  EXPECT_EQ(cursor.SelectionEnd(), 13U);
  cursor.SelectAll(text);
  EXPECT_EQ(cursor.Anchor(), 0U);
  EXPECT_EQ(cursor.Caret(), 13U);
  cursor.MoveTo(text, 5, CursorMode::KeepAnchor);
  EXPECT_EQ(cursor.Anchor(), 0U);
  EXPECT_EQ(cursor.Caret(), 4U);
  // A stray continuation byte at a line's start is a character of its own there,
  // not a part of the line end before it.
  const ReportText stray = TextOf("ab\n\x80\x80x\n");
  // Bytes 3 and 4 are both continuation bytes. Clamping 4 walks back to 3 and stops at the line's
  // start rather than reaching the newline at 2.
  EXPECT_EQ(vor::viewer::ClampedToCharacter(stray, 4), 3U);
  // On an empty text every offset clamps to 0.
  EXPECT_EQ(vor::viewer::ClampedToCharacter(TextOf(""), 7), 0U);
}

// The moves as the view made them over its whole text in one buffer: the plain
// reference for well-formed text.
bool IsWord(std::string_view text, std::size_t at) {
  // A character counts as part of a word if it is an underscore or Qt calls its code point a
  // letter or number. This is the same rule the table expects for Polish letters and for "ab_cd".
  const char32_t c = vor::viewer::CodePointAt(text, at);
  return c == U'_' || QChar::isLetterOrNumber(c);
}

// Skips the rest of the current word, then the run of non-word characters, landing on the next
// word's start or on the text's end. In "abc def", from 1 it passes "bc" to 3, then the blank to
// 4.
std::size_t PlainNextWord(std::string_view text, std::size_t at) {
  while (at < text.size() && IsWord(text, at)) at = vor::viewer::NextCharacter(text, at);
  while (at < text.size() && !IsWord(text, at)) at = vor::viewer::NextCharacter(text, at);
  return at;
}

// Steps back over the non-word characters before `at`, then over the word before it, landing on
// that word's start. In "abc def", from 6 the character before is 'e', so only the second loop
// runs and it stops at 4.
std::size_t PlainPreviousWord(std::string_view text, std::size_t at) {
  // wordBefore is false at 0, so both loops stop at the text's start and never step below it.
  const auto wordBefore = [&](std::size_t i) { return i > 0 && IsWord(text, vor::viewer::PreviousCharacter(text, i)); };
  while (at > 0 && !wordBefore(at)) at = vor::viewer::PreviousCharacter(text, at);
  while (wordBefore(at)) at = vor::viewer::PreviousCharacter(text, at);
  return at;
}

// Each line gets 0 to 6 of the 11 pieces, drawn by index 0..10. These mix two- and four-byte
// characters, blanks, tabs, punctuation and an underscore. A draw of zero pieces makes an empty
// line.
std::string RandomLines(std::mt19937& random, int lines) {
  static const std::vector<std::string> kPieces = {"ab", "źdźbło", "ąę", " ", "  ", ",", "_x", "😀", "12", "\t", "-"};
  std::string text;
  for (int line = 0; line < lines; ++line) {
    const int pieces = std::uniform_int_distribution<int>(0, 6)(random);
    for (int i = 0; i < pieces; ++i) text += kPieces[std::uniform_int_distribution<std::size_t>(0, 10)(random)];
    text += '\n';
  }
  return text;
}

TEST(TextCursor, EveryMoveFromEveryPlaceAsOverTheWholeText) {
  // A fixed seed makes every round, and so any failure, reproducible.
  std::mt19937 random(21);
  for (int round = 0; round < 40; ++round) {
    const std::string lines = RandomLines(random, 6);
    const ReportText text = TextOf(lines);
    // This matches ReportText's end, which excludes the final newline, just as TextEnd stops
    // before it in the table.
    const std::size_t end = lines.empty() ? 0 : lines.size() - 1;
    // The plain moves over the whole string can reach lines.size(), past the last newline. The
    // cursor cannot pass `end`, so those results are held to it.
    const auto held = [&](std::size_t at) { return std::min(at, end); };
    // Walks every character start of the text. The break below ends the walk once `end` itself has
    // been checked, whatever NextCharacter returns from there.
    for (std::size_t at = 0; at <= end; at = vor::viewer::NextCharacter(lines, at)) {
      const auto moved = [&](CursorMove move) {
        // Each move starts from a collapsed cursor at `at`, so the move under test is not first
        // collapsing a selection.
        TextCursor cursor = CursorAt(text, at, at);
        cursor.Move(text, move);
        return cursor.Caret();
      };
      // Adds the round and the offset to any failure below.
      SCOPED_TRACE(testing::Message() << "round " << round << " at " << at);
      EXPECT_EQ(moved(CursorMove::NextCharacter), held(vor::viewer::NextCharacter(lines, at)));
      // PreviousCharacter and PreviousWord need no holding, since neither can go below 0 or past
      // `end`.
      EXPECT_EQ(moved(CursorMove::PreviousCharacter), vor::viewer::PreviousCharacter(lines, at));
      EXPECT_EQ(moved(CursorMove::NextWord), held(PlainNextWord(lines, at)));
      EXPECT_EQ(moved(CursorMove::PreviousWord), PlainPreviousWord(lines, at));
      if (at == end) break;
    }
  }
}

// CountingReportModel records which lines, and how many bytes, a cursor reads. Here it holds 10000
// short lines and one long line.
TEST(TextCursor, AMoveReadsOnlyTheLinesItGoesOver) {
  std::string lines;
  for (int i = 0; i < 10000; ++i) lines += "wiersz numer " + std::to_string(i) + "\n";
  // 1 << 20 is 1048576 bytes of 'a', followed by its newline.
  lines += std::string(1 << 20, 'a') + "\n";  // a line of a megabyte
  const CountingReportModel model(lines);
  const std::size_t middle = model.LineStart(5000) + 3;
  const std::size_t inLongLine = model.LineStart(10000) + 500000;

  // Reads are forgotten before MoveTo. The placing of the cursor therefore counts too and must
  // stay within the allowed lines.
  const auto readsOf = [&](std::size_t at, auto move) {
    model.ForgetReads();
    TextCursor cursor;
    cursor.MoveTo(model, at);
    move(cursor);
    return model.LinesTouched();
  };
  using Lines = std::vector<std::size_t>;
  // Only a subset is checked, not equality. A move may read fewer lines than allowed, but never
  // any other line.
  const auto onlyLines = [](Lines touched, const Lines& allowed) {
    return std::ranges::all_of(touched, [&](std::size_t line) { return std::ranges::count(allowed, line) > 0; });
  };
  EXPECT_TRUE(onlyLines(readsOf(middle, [&](TextCursor& c) { c.Move(model, CursorMove::NextCharacter); }), {5000}));
  EXPECT_TRUE(onlyLines(readsOf(middle, [&](TextCursor& c) { c.Move(model, CursorMove::PreviousCharacter); }), {5000}));
  EXPECT_TRUE(onlyLines(
      readsOf(model.LineStart(5000) + 13, [&](TextCursor& c) { c.Move(model, CursorMove::NextWord); }), {5000, 5001}));
  EXPECT_TRUE(onlyLines(readsOf(model.LineStart(5000), [&](TextCursor& c) { c.Move(model, CursorMove::PreviousWord); }),
                        {4999, 5000}));
  EXPECT_TRUE(onlyLines(readsOf(middle, [&](TextCursor& c) { c.SelectWordAt(model, middle); }), {5000}));
  EXPECT_TRUE(onlyLines(readsOf(middle, [&](TextCursor& c) { c.SelectLineAt(model, middle); }), {5000}));
  // A character move in the long line reads a few bytes of it, not all of it.
  model.ForgetReads();
  TextCursor cursor;
  cursor.MoveTo(model, inLongLine);
  cursor.Move(model, CursorMove::NextCharacter);
  cursor.Move(model, CursorMove::PreviousCharacter);
  EXPECT_EQ(cursor.Caret(), inLongLine);
  // A step right and back lands on the same offset, having read under 100 of the line's 1048576
  // bytes.
  EXPECT_LT(model.BytesRead(), 100U);
}

}  // namespace
