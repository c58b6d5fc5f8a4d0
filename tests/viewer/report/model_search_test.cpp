// Finding in a model's lines against finding in its whole text: the same matches
// from every place, forwards and backwards, across the blocks the text is read in,
// with case folding; a needle never matches over a line end; the matches of a
// screenful read only that screenful.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/counting_report_model.h"
#include "viewer/report/model_search.h"
#include "viewer/report/report_text.h"
#include "viewer/report/text_search.h"

namespace {

using vor::report_test::CountingReportModel;
using vor::viewer::ReportText;
using vor::viewer::TextMatch;

std::optional<std::size_t> OffsetOf(const std::optional<TextMatch>& match) {
  return match ? std::optional<std::size_t>(match->offset) : std::nullopt;
}

// Lines of about 1.2 MB in all, so that a search reads several blocks, with the
// needle at the edges of lines, in lines long and short, and folded.
std::string LongText() {
  std::string text;
  std::mt19937 random(7);
  while (text.size() < (12U << 20U) / 10U) {
    const int kind = std::uniform_int_distribution<int>(0, 9)(random);
    if (kind == 0) text += "Żółw na początku\n";
    if (kind == 1) text += "na końcu żółw\n";
    if (kind == 2) text += std::string(std::uniform_int_distribution<std::size_t>(0, 300000)(random), 'x') + "ŻÓŁW\n";
    if (kind >= 3) text += "wiersz bez niczego " + std::to_string(text.size()) + "\n";
  }
  return text;
}

TEST(ModelSearch, FindsWhatTheWholeTextSearchFinds) {
  const std::string whole = LongText();
  ReportText text;
  text.AppendLines(whole);
  for (const bool matchCase : {false, true}) {
    for (const std::string_view needle : {"żółw", "ŻÓŁW", "w\xC5", "x"}) {
      std::mt19937 random(3);
      for (int i = 0; i < 60; ++i) {
        const std::size_t at = std::uniform_int_distribution<std::size_t>(0, whole.size())(random);
        SCOPED_TRACE(testing::Message() << needle << " case " << matchCase << " at " << at);
        EXPECT_EQ(OffsetOf(vor::viewer::FindForwardIn(text, needle, at, matchCase)),
                  OffsetOf(vor::viewer::FindForward(whole, needle, at, matchCase)));
        EXPECT_EQ(OffsetOf(vor::viewer::FindBackwardIn(text, needle, at, matchCase)),
                  OffsetOf(vor::viewer::FindBackward(whole, needle, at, matchCase)));
      }
      EXPECT_EQ(OffsetOf(vor::viewer::FindBackwardIn(text, needle, whole.size(), matchCase)),
                OffsetOf(vor::viewer::FindBackward(whole, needle, whole.size(), matchCase)));
      EXPECT_EQ(OffsetOf(vor::viewer::FindForwardIn(text, needle, 0, matchCase)),
                OffsetOf(vor::viewer::FindForward(whole, needle, 0, matchCase)));
    }
  }
}

TEST(ModelSearch, AMatchStaysInItsLine) {
  ReportText text;
  text.AppendLines("ala ma\nkota\n");
  EXPECT_FALSE(vor::viewer::FindForwardIn(text, "ma\nko", 0, true));
  EXPECT_FALSE(vor::viewer::FindBackwardIn(text, "ma\nko", text.Size(), false));
  EXPECT_TRUE(vor::viewer::MatchesIn(text, "ma\nko", 0, text.Size(), true).empty());
  // A backward match starts before the place and may reach past it, in its line.
  const std::optional<TextMatch> match = vor::viewer::FindBackwardIn(text, "kota", 9, true);
  ASSERT_TRUE(match);
  EXPECT_EQ(match->offset, 7U);
  EXPECT_EQ(match->length, 4U);
  EXPECT_FALSE(vor::viewer::FindBackwardIn(text, "kota", 7, true));
  EXPECT_FALSE(vor::viewer::FindForwardIn(text, "", 0, true));
  EXPECT_FALSE(vor::viewer::FindForwardIn(ReportText(), "a", 0, true));
}

TEST(ModelSearch, TheMatchesOfAScreenfulReadOnlyIt) {
  std::string lines;
  for (int i = 0; i < 5000; ++i) lines += "kot " + std::to_string(i) + " KOT\n";
  const CountingReportModel text(lines);
  const std::size_t begin = text.LineStart(2000);
  const std::size_t end = text.LineStart(2010) + 2;  // the next line's first match starts on screen
  const std::vector<TextMatch> matches = vor::viewer::MatchesIn(text, "kot", begin, end, false);
  ASSERT_EQ(matches.size(), 21U);
  EXPECT_EQ(matches.front().offset, begin);
  EXPECT_EQ(matches.back().offset, text.LineStart(2010));
  EXPECT_LT(text.BytesRead(), 200U + end - begin);
  EXPECT_EQ(vor::viewer::MatchesIn(text, "kot", begin, end, true).size(), 11U);
}

}  // namespace
