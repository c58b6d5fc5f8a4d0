// The shown report's buffer and line index agree with a plain split of the same text,
// however the lines arrive.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "viewer/report/report_text.h"

namespace {

using vor::viewer::ReportText;

// The line starts of `text` (every line ending in '\n'), found the plain way.
std::vector<std::size_t> PlainLineStarts(std::string_view text) {
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i == 0 || text[i - 1] == '\n') starts.push_back(i);
  }
  return starts;
}

// Every line, every line start and the line of every offset (and of the offsets past
// the end) as the plain split has them.
void ExpectIndexOf(const ReportText& text, std::string_view expected) {
  ASSERT_EQ(text.Bytes(), expected);
  const std::vector<std::size_t> starts = PlainLineStarts(expected);
  ASSERT_EQ(text.LineCount(), starts.size());
  for (std::size_t i = 0; i < starts.size(); ++i) {
    const std::size_t end = expected.find('\n', starts[i]);
    ASSERT_EQ(text.LineStart(i), starts[i]) << "line " << i;
    ASSERT_EQ(text.Line(i), expected.substr(starts[i], end - starts[i])) << "line " << i;
    ASSERT_EQ(text.LineAt(text.LineStart(i)), i);
    for (std::size_t offset = starts[i]; offset <= end; ++offset) ASSERT_EQ(text.LineAt(offset), i) << offset;
  }
  const std::size_t last = starts.empty() ? 0 : starts.size() - 1;
  EXPECT_EQ(text.LineAt(expected.size()), last);
  EXPECT_EQ(text.LineAt(expected.size() + 100), last);
}

struct BatchCase {
  const char* name;
  std::vector<std::string_view> batches;
  std::string_view expected;
};

class ReportTextBatches : public testing::TestWithParam<BatchCase> {};

TEST_P(ReportTextBatches, IndexMatchesThePlainSplit) {
  ReportText text;
  for (const std::string_view batch : GetParam().batches) text.AppendLines(batch);
  ExpectIndexOf(text, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReportTextBatches,
    testing::Values(BatchCase{"Nothing", {}, ""}, BatchCase{"EmptyBatches", {"", ""}, ""},
                    BatchCase{"OneLine", {"jeden\n"}, "jeden\n"}, BatchCase{"OnlyEmptyLines", {"\n\n", "\n"}, "\n\n\n"},
                    BatchCase{"BannerThenBody",
                              {"MIRT/VOR\nData : 12.12.2026\n====\n", "x = 1\n\n  y = 2,5\n"},
                              "MIRT/VOR\nData : 12.12.2026\n====\nx = 1\n\n  y = 2,5\n"},
                    BatchCase{"MissingLastLineEnd", {"a\nb", "c\n"}, "a\nb\nc\n"},
                    BatchCase{"PolishAndCarriageReturns", {"zażółć\r\n", "gęślą\rjaźń\n"}, "zażółć\r\ngęślą\rjaźń\n"}),
    [](const testing::TestParamInfo<BatchCase>& info) { return info.param.name; });

// Many small batches and line-by-line writes, mixed, through several regrowths of the
// buffer: nothing written before is lost or moved out of its line.
TEST(ReportText, BatchesAndWrittenLinesAsThePlainSplit) {
  std::mt19937 random(1250);
  std::uniform_int_distribution<int> lineLength(0, 30);
  std::uniform_int_distribution<int> linesInBatch(1, 5);
  std::uniform_int_distribution<int> letter('a', 'z');
  ReportText text;
  std::string expected;
  for (int round = 0; round < 3000; ++round) {
    std::string batch;
    for (int n = linesInBatch(random); n > 0; --n) {
      batch.append(static_cast<std::size_t>(lineLength(random)), static_cast<char>(letter(random)));
      batch += '\n';
    }
    expected += batch;
    if (round % 2 == 0) {
      text.AppendLines(batch);
      continue;
    }
    // Written in place, one line at a time, into more room than it needs.
    for (std::string_view rest = batch; !rest.empty();) {
      const std::string_view line = rest.substr(0, rest.find('\n') + 1);
      char* room = text.LineRoom(line.size() * 3);
      text.EndLine(std::copy(line.begin(), line.end(), room));
      rest.remove_prefix(line.size());
    }
  }
  ExpectIndexOf(text, expected);
}

TEST(ReportText, ClearStartsAnew) {
  ReportText text;
  text.Reserve(1000);
  text.AppendLines("stary raport\n\n");
  text.Clear();
  ExpectIndexOf(text, "");
  text.AppendLines("nowy\n");
  ExpectIndexOf(text, "nowy\n");
}

}  // namespace
