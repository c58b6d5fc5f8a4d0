// The one-pass body reader shows exactly the lines that the plain line-by-line way
// shows: split at LF, CRs left out, stopped at the byte 1A and at an end marker,
// filtered, NULs left out, decoded; whatever the bytes and however they are split
// into feeds.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "viewer/report/report_body_reader.h"
#include "viewer/report/report_line_filter.h"
#include "viewer/report/report_loader.h"
#include "viewer/report/shown_line.h"
#include "viewer/settings/windows_1250.h"

namespace {

using namespace std::string_literals;
using vor::viewer::ReportBodyReader;

// The shown lines, in a string that grows as asked, and where each one's raw line starts.
class StringSink : public vor::viewer::ShownLineSink {
 public:
  std::string shown;
  std::vector<std::uint64_t> rawStarts;

  char* LineRoom(std::size_t bytes) override {
    room_.assign(bytes, '\0');
    used_ = 0;
    return room_.data();
  }
  void EndLine(std::size_t length, std::uint64_t rawStart, const vor::viewer::LineMarks& marks) override {
    rawStarts.push_back(rawStart);
    ASSERT_LE(used_ + length, room_.size());
    const std::string_view line(room_.data() + used_, length);
    // Rows are counted without looking for tabs when the marks say there are none.
    EXPECT_TRUE(marks.tab || line.find('\t') == std::string_view::npos) << line;
    shown.append(line);
    used_ += length;
    EXPECT_TRUE(shown.ends_with('\n'));
  }

 private:
  std::string room_;
  std::size_t used_ = 0;
};

struct Shown {
  std::string text;  // the shown lines, each with its '\n'
  std::vector<std::uint64_t> rawStarts;
  friend bool operator==(const Shown&, const Shown&) = default;
};

void PrintTo(const Shown& shown, std::ostream* out) {
  *out << testing::PrintToString(shown.text) << " at " << testing::PrintToString(shown.rawStarts);
}

// The body's shown lines, read the plain way: one line at a time, as the loader once did.
// The body starts at byte `bodyStart` of its file.
Shown PlainBody(std::string_view body, std::uint64_t bodyStart = 0) {
  body = body.substr(0, body.find('\x1A'));
  Shown shown;
  std::uint64_t lineStart = bodyStart;
  while (true) {
    const std::size_t lf = body.find('\n');
    std::string line(body.substr(0, lf));
    std::erase(line, '\r');
    if (vor::viewer::IsReportEnd(line)) break;
    vor::viewer::FilterReportLine(line);
    std::erase(line, '\0');  // no text: not shown
    if (!line.empty()) {
      shown.text += vor::viewer::Windows1250ToUtf8(line) + '\n';
      shown.rawStarts.push_back(lineStart);
    }
    if (lf == std::string_view::npos) break;
    body.remove_prefix(lf + 1);
    lineStart += lf + 1;
  }
  return shown;
}

Shown ReadBody(std::string_view body, const std::vector<std::size_t>& feeds, std::uint64_t bodyStart = 0) {
  StringSink sink;
  ReportBodyReader reader(sink, bodyStart);
  bool more = true;
  for (const std::size_t size : feeds) {
    const std::string_view piece = body.substr(0, size);
    body.remove_prefix(piece.size());
    more = reader.Feed(piece);
    if (!more) break;
  }
  if (more) {
    if (!body.empty()) reader.Feed(body);
    reader.Finish();
  }
  return {sink.shown, sink.rawStarts};
}

// Every shown line again from its raw line alone, as a report read from its file shows it.
std::string EachLineAlone(std::string_view body, const std::vector<std::uint64_t>& rawStarts) {
  std::string shown;
  for (const std::uint64_t start : rawStarts) {
    std::string_view raw = body.substr(start);
    raw = raw.substr(0, raw.find_first_of(std::string_view("\n\x1A", 2)));
    const vor::viewer::ShownText line = vor::viewer::ShownTextOf(raw);
    EXPECT_EQ(line.fate, vor::viewer::LineFate::Shown) << start;
    shown += line.text + '\n';
  }
  return shown;
}

struct BodyCase {
  const char* name;
  std::string body;
};

class ReportBodyReaderCases : public testing::TestWithParam<BodyCase> {};

// Whole, then in feeds of every size from one byte up; each line also alone.
TEST_P(ReportBodyReaderCases, ShowsWhatThePlainWayShows) {
  const std::string& body = GetParam().body;
  const Shown expected = PlainBody(body);
  EXPECT_EQ(ReadBody(body, {}), expected);
  for (std::size_t size = 1; size <= 20; ++size) {
    EXPECT_EQ(ReadBody(body, std::vector<std::size_t>(body.size() / size + 1, size)), expected) << size;
  }
  EXPECT_EQ(EachLineAlone(body, expected.rawStarts), expected.text);
}

// Raw starts count from where the body starts in its file.
TEST(ReportBodyReader, RawStartsCountFromTheBodyStart) {
  const std::string body = "a\r\n\r\nVOR> \r\nb\nc";
  EXPECT_EQ(ReadBody(body, {3, 5}, 1000).rawStarts, (std::vector<std::uint64_t>{1000, 1012, 1014}));
}

// What a continuation needs: the start of the line no LF has ended, and whether the body has ended.
TEST(ReportBodyReader, TellsTheUnfinishedLineAndTheEndOfTheBody) {
  StringSink sink;
  ReportBodyReader reader(sink, 100);
  EXPECT_TRUE(reader.Feed("a\r\nbc"));
  EXPECT_EQ(reader.UnfinishedLineStart(), 103u);
  EXPECT_TRUE(reader.Feed("d\n"));
  EXPECT_EQ(reader.UnfinishedLineStart(), 107u);
  EXPECT_FALSE(reader.BodyEnded());
  EXPECT_FALSE(reader.Feed(std::string(vor::viewer::ReportEndMarkers[0]) + "\nx\n"));
  EXPECT_TRUE(reader.BodyEnded());

  StringSink other;
  ReportBodyReader stopped(other);
  EXPECT_FALSE(stopped.Feed("a\x1A b\n"));
  EXPECT_TRUE(stopped.BodyEnded());
  EXPECT_EQ(other.shown, "a\n");
}

const std::string kMarker2(vor::viewer::ReportEndMarkers[1]);

INSTANTIATE_TEST_SUITE_P(
    Cases, ReportBodyReaderCases,
    testing::Values(BodyCase{"Empty", ""}, BodyCase{"PlainLinesAndBlankOnes", "x = 1\r\n\r\n\n  y = 2\r\nz\n"},
                    BodyCase{"LastLineWithoutLf", "a\r\nostatni"},
                    BodyCase{"PolishAndBoxBytes",
                             "Wynik oblicze\xF1 \xB9\xEA\r\n\xDA\xC4\xC4\xBF\r\n \xB3 a \xB3 b\r\n\xC0\xC4\xD9\r\n"},
                    BodyCase{"PromptsAndInteraction",
                             "VOR> REAL> 3.5\r\nNacisnij <Enter>\r\nPodaj WIERSZ 2\r\nUwaga!! zero\r\nWszystko\r\n"},
                    BodyCase{"CrsInsideALine", "a\rb\r\r\nVOR>\r VOR> c\r\n\r\r\n"},
                    BodyCase{"EndMarkerStops", "przed\r\n" + kMarker2 + " most.vor\r\npo\r\n"},
                    BodyCase{"EndMarkerWithACrInside",
                             "przed\r\nWYKONANO\r WSZYSTKIE KOMENDY ZAPISANE W PLIKU\r\npo\r\n"},
                    BodyCase{"EndMarkerAsLastLineWithoutLf", "przed\r\n" + kMarker2},
                    BodyCase{"EndOfDataInsideALine",
                             "a\r\nb\x1A"
                             "c\r\nd\r\n"},
                    BodyCase{"EndOfDataAfterTheLineEnd",
                             "a\r\n\x1A"
                             "b\r\n"},
                    BodyCase{"OnlyCrs", "\r\r\r"},
                    BodyCase{"Tabs", "\tx\r\na\tb\r\n" + std::string(70, '-') + "\t|\r\n \xB3\t\xB3 \r\nkoniec\t"},
                    BodyCase{"NulBytes", "przed\0\0\0po\r\n\0\0\r\n\0VOR> x\0\r\n\xB9\0\xEA\r\nkoniec\0"s}),
    [](const testing::TestParamInfo<BodyCase>& info) { return info.param.name; });

// Random bodies of the pieces that matter, in random feeds, against the plain way.
TEST(ReportBodyReader, RandomBodiesInRandomFeeds) {
  const std::vector<std::string> pieces = {"\n",
                                           "\r\n",
                                           "\t",
                                           "\r",
                                           " ",
                                           "  ",
                                           "x = 1.5E+03",
                                           "VOR>",
                                           "REAL>",
                                           "INTEGER>",
                                           "VOR> ",
                                           "<Enter>",
                                           "WIERSZ",
                                           "KOLUMN",
                                           "!!",
                                           "!",
                                           "W",
                                           "K",
                                           ">",
                                           "<",
                                           "\xDA\xC4",
                                           "\xC4\xBF",
                                           "\xC0\xC4",
                                           "\xC4\xD9",
                                           " \xB3 ",
                                           "\xB3",
                                           "\xB9\xEA\xB3\xF1",
                                           "\x80\x81\xFF",
                                           "\x1A",
                                           std::string(1, '\0'),
                                           std::string(9, '\0'),
                                           std::string(vor::viewer::ReportEndMarkers[0]),
                                           std::string(vor::viewer::ReportEndMarkers[1]),
                                           std::string(vor::viewer::ReportEndMarkers[2]),
                                           std::string(40, 'a'),
                                           std::string(300, '\xC4')};
  std::mt19937 random(1250);
  std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
  std::uniform_int_distribution<int> length(0, 80);
  std::uniform_int_distribution<std::size_t> feed(1, 64);
  std::uniform_int_distribution<int> rare(0, 30);
  for (int round = 0; round < 3000; ++round) {
    std::string body;
    for (int n = length(random); n > 0; --n) {
      const std::string& piece = pieces[pick(random)];
      // End markers and the end of the data would keep most bodies short.
      if ((piece == "\x1A" || piece.size() == 43) && rare(random) != 0) continue;
      body += piece;
    }
    std::vector<std::size_t> feeds;
    for (std::size_t total = 0; total < body.size(); total += feeds.back()) feeds.push_back(feed(random));
    const Shown expected = PlainBody(body, 7);
    ASSERT_EQ(ReadBody(body, feeds, 7), expected) << testing::PrintToString(body);
    std::vector<std::uint64_t> inBody = expected.rawStarts;
    for (std::uint64_t& start : inBody) start -= 7;
    ASSERT_EQ(EachLineAlone(body, inBody), expected.text) << testing::PrintToString(body);
  }
}

}  // namespace
