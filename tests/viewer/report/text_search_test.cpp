// Finding text in the shown report: a table of the cases that matter, and random texts
// of ASCII, Polish and other Windows-1250 letters searched both ways against QString's
// own indexOf and lastIndexOf.
#include <gtest/gtest.h>

#include <QString>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/qt_text_search_reference.h"
#include "viewer/report/text_search.h"

namespace {

using vor::viewer::FindBackward;
using vor::viewer::FindForward;
using vor::viewer::TextMatch;

// Offset and length, or -1 for no match, so a failure prints readably.
std::pair<long, long> Shown(const std::optional<TextMatch>& match) {
  // No match prints as the pair (-1, -1), which no real match can produce.
  if (!match) return {-1, -1};
  return {static_cast<long>(match->offset), static_cast<long>(match->length)};
}

enum class Way { Forward, Backward };

// Going forward, a match starts at `from` or later. Going backward, it must start before `from`,
// but it may run past it, as BackwardMatchMayReachPastLimit shows.
struct SearchCase {
  const char* name;
  Way way;
  std::string_view text;
  std::string_view needle;
  std::size_t from;  // `from` forward, `before` backward
  bool matchCase;
  long offset;  // -1: no match
  long length;
};

class TextSearchCases : public testing::TestWithParam<SearchCase> {};

// The row's direction picks FindForward or FindBackward over the same arguments.
TEST_P(TextSearchCases, FindsWhatTheTableSays) {
  const SearchCase& c = GetParam();
  const std::optional<TextMatch> match = c.way == Way::Forward ? FindForward(c.text, c.needle, c.from, c.matchCase)
                                                               : FindBackward(c.text, c.needle, c.from, c.matchCase);
  EXPECT_EQ(Shown(match), std::make_pair(c.offset, c.length));
}

// Each Polish letter is two bytes. "Zażółć " is 1+1+2+2+2+2+1 = 11 bytes, "gęślą" is 8 and "jaźń"
// is 6. The first line ends at 26, so the upper-case line starts at 27.
constexpr std::string_view kPolish = "Zażółć gęślą jaźń\nZAŻÓŁĆ GĘŚLĄ JAŹŃ\n";

// Offsets and lengths are bytes of the text. The Kelvin sign matches the one-byte "k" with a
// length of 3, and the long s matches "S" with a length of 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextSearchCases,
    testing::Values(SearchCase{"PolishUpperFindsLower", Way::Forward, kPolish, "GĘŚLĄ", 0, false, 11, 8},
                    SearchCase{"PolishLowerFindsUpperAfterFrom", Way::Forward, kPolish, "gęślą", 12, false, 38, 8},
                    SearchCase{"MatchCaseKeepsPolishApart", Way::Forward, kPolish, "gęślą", 12, true, -1, -1},
                    SearchCase{"MatchCaseFindsSameCase", Way::Forward, kPolish, "ZAŻ", 1, true, 27, 4},
                    SearchCase{"FromAtTheMatch", Way::Forward, "abcabc", "BC", 4, false, 4, 2},
                    SearchCase{"FromPastTheLastMatch", Way::Forward, "abcabc", "bc", 5, false, -1, -1},
                    SearchCase{"FromPastTheEnd", Way::Forward, "abc", "c", 9, false, -1, -1},
                    SearchCase{"MatchAtTheVeryEnd", Way::Forward, "x x x koniec", "KONIEC", 0, false, 6, 6},
                    SearchCase{"EmptyNeedle", Way::Forward, "abc", "", 0, false, -1, -1},
                    SearchCase{"NeedleLongerThanText", Way::Forward, "ab", "abc", 0, true, -1, -1},
                    SearchCase{"KelvinSignFoldsToK", Way::Forward, "5 \u212A", "k", 0, false, 2, 3},
                    SearchCase{"LongSFoldsToS", Way::Forward, "\u017F", "S", 0, false, 0, 2},
                    SearchCase{"LoneLeadByteIsNotPartOfALetter", Way::Forward, "ą\xC4", "\xC4", 0, false, 2, 1},
                    SearchCase{"BackwardLastBeforeLimit", Way::Backward, "abcabc", "AB", 3, false, 0, 2},
                    SearchCase{"BackwardMatchMayReachPastLimit", Way::Backward, "abcabc", "abc", 4, false, 3, 3},
                    SearchCase{"BackwardNothingBeforeZero", Way::Backward, "abc", "a", 0, false, -1, -1},
                    SearchCase{"BackwardFromPastTheEnd", Way::Backward, kPolish, "jaźń", 1000, false, 47, 6},
                    SearchCase{"BackwardMatchCase", Way::Backward, kPolish, "jaźń", 1000, true, 20, 6},
                    SearchCase{"BackwardMatchCaseMustFit", Way::Backward, "abcab", "abc", 5, true, 0, 3}),
    [](const testing::TestParamInfo<SearchCase>& info) { return info.param.name; });

// A needle that often occurs: a piece of the text with its letters' case changed at
// random, or a short run of characters from the alphabet.
std::string RandomNeedle(const std::vector<std::string>& characters, const std::vector<std::string>& alphabet,
                         std::mt19937& random) {
  // coin is 0..2, so two draws in three take a piece of the text. An empty text always falls
  // through to a short run of alphabet characters.
  std::uniform_int_distribution<int> coin(0, 2);
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::string needle;
  if (coin(random) != 0 && !characters.empty()) {
    std::uniform_int_distribution<std::size_t> start(0, characters.size() - 1);
    std::uniform_int_distribution<std::size_t> length(1, 4);
    const std::size_t first = start(random);
    // A piece is 1–4 characters long, cut short at the text's end.
    for (std::size_t i = first; i < std::min(characters.size(), first + length(random)); ++i) {
      QString c = QString::fromStdString(characters[i]);
      // With two coin draws, a character is upper-cased with chance 1/3, lower-cased with chance
      // 2/9, and kept as it was with chance 4/9.
      c = coin(random) == 0 ? c.toUpper() : coin(random) == 0 ? c.toLower() : c;
      needle += c.toStdString();
    }
    return needle;
  }
  // A run of 1 to 3 alphabet characters.
  for (int n = 1 + coin(random); n > 0; --n) needle += alphabet[pick(random)];
  return needle;
}

TEST(TextSearch, RandomTextsAsQString) {
  const std::vector<std::string> alphabet = vor::report_test::SearchAlphabet();
  // A fixed seed makes the 20000 rounds the same on every run.
  std::mt19937 random(1250);
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::uniform_int_distribution<std::size_t> frequent(0, vor::report_test::kSearchAsciiCharacters - 1);
  std::uniform_int_distribution<int> textLength(0, 60);
  std::uniform_int_distribution<int> coin(0, 1);
  for (int round = 0; round < 20000; ++round) {
    std::vector<std::string> characters;
    std::string text;
    for (int n = textLength(random); n > 0; --n) {
      // Half the characters come from the first kSearchAsciiCharacters entries of the alphabet and
      // half from all of it, so the Polish and other letters are mixed into mostly plain text.
      characters.push_back(alphabet[coin(random) == 0 ? frequent(random) : pick(random)]);
      text += characters.back();
    }
    const std::string needle = RandomNeedle(characters, alphabet, random);
    // `from` ranges up to size + 1, so both directions are also tried from past the text's end.
    std::uniform_int_distribution<std::size_t> offset(0, text.size() + 1);
    const std::size_t from = offset(random);
    const bool matchCase = coin(random) == 0;
    // ASSERT stops at the first disagreement with QString, printing the text, needle, offset and
    // case setting that produced it.
    ASSERT_EQ(Shown(FindForward(text, needle, from, matchCase)),
              Shown(vor::report_test::QtForward(text, needle, from, matchCase)))
        << "forward from " << from << " in \"" << text << "\" for \"" << needle << "\" matchCase " << matchCase;
    ASSERT_EQ(Shown(FindBackward(text, needle, from, matchCase)),
              Shown(vor::report_test::QtBackward(text, needle, from, matchCase)))
        << "backward before " << from << " in \"" << text << "\" for \"" << needle << "\" matchCase " << matchCase;
  }
}

}  // namespace
