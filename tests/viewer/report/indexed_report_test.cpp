// The report read from its file through a scan shows exactly what the loader shows from
// memory; following it reads only what was added and ends where a fresh load ends; a
// report cut or rewritten under it goes stale rather than show other bytes as its lines.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/indexed_report_check.h"
#include "tests/support/report_fixture.h"
#include "viewer/report/follow_step.h"
#include "viewer/report/indexed_report.h"
#include "viewer/report/report_loader.h"
#include "viewer/report/report_scan.h"
#include "viewer/report/report_text.h"
#include "viewer/settings/io_error.h"

namespace {

using namespace std::string_literals;
using vor::report_test::BannerOf;
using vor::report_test::ContinueIndexed;
using vor::report_test::DifferenceFrom;
using vor::report_test::FirstLoad;
using vor::report_test::Header;
using vor::report_test::LoadIndexed;
using vor::report_test::OpenForScan;
using vor::viewer::FileDescriptor;
using vor::viewer::FollowStep;
using vor::viewer::IndexChunk;
using vor::viewer::IndexedReport;
using vor::viewer::NextFollowStep;
using vor::viewer::ReportText;
using vor::viewer::RowMetrics;
using vor::viewer::ScanEnd;
using vor::viewer::ScanResume;

const RowMetrics kNarrow{7, 4, {}};
const RowMetrics kWide{30, 8, {}};
const std::string kMarker(vor::viewer::ReportEndMarkers[1]);

// Lines "linia <n>" with CR LF, every tenth a prompt line the filter drops.
std::string ManyLines(int count) {
  std::string body;
  for (int i = 0; i < count; ++i) body += (i % 10 == 9 ? "VOR> \r\n"s : "linia " + std::to_string(i) + "\r\n");
  return body;
}

class IndexedReportTest : public vor::report_test::ReportDirectory {
 protected:
  std::string Report() const { return PathOf("zadanie.rpt"); }

  // The report as the loader shows it from memory.
  ReportText Reference() {
    ReportText text;
    EXPECT_EQ(vor::viewer::LoadReport(state_, text, FirstLoad), 0);
    return text;
  }

  // Writes the report and loads it into `model` afresh.
  ScanResume Load(IndexedReport& model, std::string_view bytes, const RowMetrics& metrics = kNarrow) {
    UseReport(bytes);
    return LoadIndexed(model, Report(), BannerOf(Reference()), metrics);
  }

  void Append(std::string_view bytes) const {
    std::ofstream file(Report(), std::ios::binary | std::ios::app);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  // Rewrites the report in place, its time a second later than it was.
  void Rewrite(std::string_view bytes) const {
    const auto before = std::filesystem::last_write_time(Report());
    vor::viewer::testing::WriteBytes(Report(), bytes);
    std::filesystem::last_write_time(Report(), before + std::chrono::seconds(1));
  }

  void ReplaceByRename(std::string_view bytes) const {
    vor::viewer::testing::WriteBytes(PathOf("nowy.rpt"), bytes);
    std::filesystem::rename(PathOf("nowy.rpt"), Report());
  }
};

struct ReportCase {
  const char* name;
  std::string bytes;
};

class IndexedReportCases : public IndexedReportTest, public testing::WithParamInterface<ReportCase> {};

TEST_P(IndexedReportCases, ShowsWhatTheLoaderShows) {
  IndexedReport model;
  Load(model, GetParam().bytes);
  EXPECT_EQ(DifferenceFrom(model, Reference(), kNarrow), "");
  EXPECT_FALSE(model.Stale());
}

INSTANTIATE_TEST_SUITE_P(
    Reports, IndexedReportCases,
    testing::Values(
        ReportCase{"CrLf", Header() + "x = 1\r\n\r\n  y = 2\r\nz\n"},
        ReportCase{"CrInTheMiddle", Header() + "a\rb\r\n\r\r\nVOR>\r VOR> c\r\nostatni\r"},
        ReportCase{"FilteredLines", Header() +
                                        "VOR> REAL> 3.5\r\nNacisnij <Enter>\r\nPodaj WIERSZ 2\r\nUwaga!! zero\r\n"
                                        "\xDA\xC4\xC4\xBF\r\n \xB3 a \xB3 b\r\n\xC0\xC4\xD9\r\nwynik\r\n"},
        ReportCase{"EndMarker", Header() + "przed\r\n" + kMarker + " most.vor\r\npo\r\n"},
        ReportCase{"EndMarkerAsFifteenthLine", Header() + kMarker + "\r\npo\r\n"},
        ReportCase{"EndOfDataInALine", Header() + "a\r\nb\x1A" + "c\r\nd\r\n"},
        ReportCase{"EndOfDataInTheHeader", "jeden\r\ndwa\x1A\r\n" + Header() + "a\r\n"},
        ReportCase{"Nuls", Header() + "przed\0\0\0po\r\n\0\0\r\n\0VOR> x\0\r\n\xB9\0\xEA\r\nkoniec\0"s},
        ReportCase{"HighBytes", Header() + "Wynik oblicze\xF1 \xB9\xEA\r\n\x80\x81\xFF\r\n"},
        ReportCase{"LastLineWithoutLf", Header() + "a\r\nostatni"}, ReportCase{"EmptyBody", Header()},
        ReportCase{"ShortHeader", "jeden\r\ndwa"}, ReportCase{"Empty", ""},
        ReportCase{"VeryLongLine", Header() + "a\r\n" + std::string(3 * 1024 * 1024, 'x') + " b\r\nkoniec\r\n"},
        ReportCase{"VeryLongLastLineWithoutLf", Header() + "a\r\n" + std::string(2 * 1024 * 1024 + 5, '\xB9')},
        ReportCase{"ManyDroppedLinesBetween", Header() + "a\r\n" + ManyLines(0) + std::string(300000, '\n') + "b\r\n" +
                                                  std::string(2 * 1024 * 1024, '\r') + "\nc\r\n"},
        ReportCase{"ManyLines", Header() + ManyLines(150000)}),
    [](const testing::TestParamInfo<ReportCase>& info) { return info.param.name; });

// What the view is told: cleared, the banner, then each chunk's lines; after a
// continuation, the lines from the one read again on.
class RecordingListener : public vor::viewer::ReportModelListener {
 public:
  std::vector<std::string> events;
  void ModelCleared() override { events.emplace_back("cleared"); }
  void LinesAppended(std::size_t firstNewLine) override { events.push_back(std::to_string(firstNewLine)); }
};

TEST_F(IndexedReportTest, TellsTheListenerWhichLinesAreNew) {
  IndexedReport model;
  RecordingListener listener;
  model.SetListener(&listener);
  const ScanResume resume = Load(model, Header() + "a\r\nb\r\nc");
  EXPECT_EQ(listener.events, (std::vector<std::string>{"cleared", "0", "3"}));
  listener.events.clear();
  Append("d\r\ne\r\n");
  ContinueIndexed(model, Report(), resume, kNarrow);
  // "c" was the unfinished line, line 5: read again as "cd".
  EXPECT_EQ(listener.events, (std::vector<std::string>{"5"}));
  EXPECT_EQ(model.Line(5), "cd");
}

// An unfinished line that the filter drops once it is whole: the view is told the
// lines from there on changed, though none is new.
TEST_F(IndexedReportTest, TellsTheListenerOfALineThatIsGoneWhenFinished) {
  IndexedReport model;
  RecordingListener listener;
  model.SetListener(&listener);
  const ScanResume resume = Load(model, Header() + "a\r\nNacisnij <Ent");
  ASSERT_EQ(model.LineCount(), 5u);
  listener.events.clear();
  Append("er>\r\n");
  ContinueIndexed(model, Report(), resume, kNarrow);
  EXPECT_EQ(listener.events, (std::vector<std::string>{"4"}));
  EXPECT_EQ(DifferenceFrom(model, Reference(), kNarrow), "");
}

enum class Change { Append, Rewrite, ReplaceByRename };

struct FollowCase {
  const char* name;
  std::string before;
  Change change;
  std::string bytes;  // appended, or the whole new report
  FollowStep step;
};

class FollowCases : public IndexedReportTest, public testing::WithParamInterface<FollowCase> {};

// Whatever the step, the model ends as a fresh load of the report as it is now.
TEST_P(FollowCases, EndsAsAFreshLoad) {
  const FollowCase& c = GetParam();
  IndexedReport model;
  const ScanResume resume = Load(model, c.before);
  switch (c.change) {
    case Change::Append: Append(c.bytes); break;
    case Change::Rewrite: Rewrite(c.bytes); break;
    case Change::ReplaceByRename: ReplaceByRename(c.bytes); break;
  }
  const FollowStep step = NextFollowStep(resume, Report());
  EXPECT_EQ(step, c.step);
  const ReportText fresh = Reference();
  if (step == FollowStep::Continue) ContinueIndexed(model, Report(), resume, kNarrow);
  if (step == FollowStep::LoadAgain) LoadIndexed(model, Report(), BannerOf(fresh), kNarrow);
  EXPECT_EQ(DifferenceFrom(model, fresh, kNarrow), "");
  EXPECT_FALSE(model.Stale());
}

const std::string kLongTail(80, 'b');

INSTANTIATE_TEST_SUITE_P(
    Changes, FollowCases,
    testing::Values(
        FollowCase{"GrowByWholeLines", Header() + "a\r\nb\r\n", Change::Append, "c\r\nVOR> d\r\n",
                   FollowStep::Continue},
        FollowCase{"GrowInTheMiddleOfALine", Header() + "a\r\nbe", Change::Append, "gin\r\nc\r\n",
                   FollowStep::Continue},
        FollowCase{"GrowBetweenCrAndLf", Header() + "a\r", Change::Append, "\nb\r\n", FollowStep::Continue},
        FollowCase{"GrowIntoAnEndMarker", Header() + "a\r\nWYKONANO WSZ", Change::Append,
                   "YSTKIE KOMENDY ZAPISANE W PLIKU\r\nb\r\n", FollowStep::Continue},
        FollowCase{"GrowAfterAnEndMarker", Header() + "a\r\n" + kMarker + "\r\n", Change::Append, "b\r\n",
                   FollowStep::NothingNew},
        FollowCase{"GrowAfterAnEndMarkerWithoutLf", Header() + "a\r\n" + kMarker, Change::Append, " x\r\nb\r\n",
                   FollowStep::NothingNew},
        FollowCase{"AppendAfterEndOfData", Header() + "a\r\n\x1A", Change::Append, "b\r\n", FollowStep::NothingNew},
        FollowCase{"GrowTheHeader", "jeden\r\ndw", Change::Append, "a\r\n" + Header() + "b\r\n", FollowStep::Continue},
        FollowCase{"NothingAdded", Header() + "a\r\nb", Change::Append, "", FollowStep::NothingNew},
        FollowCase{"Truncate", Header() + "a\r\nb\r\n", Change::Rewrite, Header() + "a\r\n", FollowStep::LoadAgain},
        FollowCase{"RewriteSameSize", Header() + "a\r\nb\r\n", Change::Rewrite, Header() + "c\r\nd\r\n",
                   FollowStep::LoadAgain},
        FollowCase{"RewriteSameSizeAllButTheEnd", Header() + "a\r\n" + kLongTail, Change::Rewrite,
                   Header() + "c\r\n" + kLongTail, FollowStep::LoadAgain},
        FollowCase{"RewriteLonger", Header() + "a\r\nb\r\n", Change::Rewrite, Header() + "x\r\ny\r\nz\r\n",
                   FollowStep::LoadAgain},
        FollowCase{"ReplaceByRename", Header() + "a\r\n", Change::ReplaceByRename, Header() + "a\r\nb\r\n",
                   FollowStep::LoadAgain}),
    [](const testing::TestParamInfo<FollowCase>& info) { return info.param.name; });

// A report written in random pieces, followed after each: always what a fresh load shows.
TEST_F(IndexedReportTest, FollowingAReportWrittenInPiecesMatchesFreshLoads) {
  const std::vector<std::string> pieces = {"\n",
                                           "\r\n",
                                           "\r",
                                           "x = 1.5",
                                           "VOR> ",
                                           "\xB9\xEA",
                                           std::string(1, '\0'),
                                           "<Enter>",
                                           "\xDA\xC4\xBF",
                                           std::string(100, 'a'),
                                           kMarker.substr(0, 20)};
  std::mt19937 random(2024);
  std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
  IndexedReport model;
  ScanResume resume = Load(model, Header().substr(0, 50));
  for (int round = 0; round < 200; ++round) {
    std::string added;
    for (int n = 0; n < 3; ++n) added += pieces[pick(random)];
    Append(added);
    ASSERT_EQ(NextFollowStep(resume, Report()), FollowStep::Continue);
    resume = ContinueIndexed(model, Report(), resume, kNarrow);
    ASSERT_EQ(DifferenceFrom(model, Reference(), kNarrow), "") << round;
  }
}

TEST_F(IndexedReportTest, ReportCutShorterGoesStale) {
  IndexedReport model;
  int staleCalls = 0;
  model.SetStaleHandler([&] { ++staleCalls; });
  Load(model, Header() + ManyLines(500));
  const std::size_t lines = model.LineCount();
  vor::viewer::testing::WriteBytes(Report(), Header() + "krotki\r\n");
  EXPECT_EQ(model.Line(lines - 1), "");
  EXPECT_TRUE(model.Stale());
  // Once stale, even lines the file still holds are not read.
  EXPECT_EQ(model.Line(3), "");
  EXPECT_EQ(model.Text(0, model.Size()).find("krotki"), std::string::npos);
  EXPECT_EQ(staleCalls, 1);
}

TEST_F(IndexedReportTest, ReportRewrittenInPlaceGoesStale) {
  IndexedReport model;
  Load(model, Header() + "stary 1\r\nstary 2\r\n");
  Rewrite(Header() + "nowy 11\r\nnowy 22\r\n");
  EXPECT_EQ(model.Line(3), "");
  EXPECT_EQ(model.Line(4), "");
  EXPECT_TRUE(model.Stale());
}

// A line whose length no longer matches tells the file is another, even when its end is not.
TEST_F(IndexedReportTest, LineShownOtherwiseThanIndexedGoesStale) {
  IndexedReport model;
  Load(model, Header() + "a\r\n" + kLongTail + "\r\n");
  Rewrite(Header() + "ab\n" + kLongTail + "\r\n");
  EXPECT_EQ(model.Line(3), "");
  EXPECT_TRUE(model.Stale());
}

TEST_F(IndexedReportTest, RemovedReplacedOrAppendedReportStaysReadable) {
  const std::string bytes = Header() + ManyLines(300);
  for (const auto& change : std::vector<std::function<void()>>{[&] { std::filesystem::remove(Report()); },
                                                               [&] { ReplaceByRename(Header() + "inny\r\n"); },
                                                               [&] { Append("jeszcze\r\n"); }}) {
    IndexedReport model;
    Load(model, bytes);
    const ReportText reference = Reference();
    change();
    EXPECT_EQ(DifferenceFrom(model, reference, kNarrow), "");
    EXPECT_FALSE(model.Stale());
  }
}

// The scan of a report that its read fails in the middle of: the chunks before the
// failure hold its first lines, the last one the failure's code. From the body's
// start one thread reads the report, so the failure always comes part way; a fresh
// scan reads it in pieces on two threads, where it may come after every piece is
// read, or before a piece has begun.
TEST_F(IndexedReportTest, ReadFailurePartWayKeepsTheLinesBeforeIt) {
  UseReport(Header() + ManyLines(600000));
  const ReportText reference = Reference();
  ASSERT_GT(std::filesystem::file_size(Report()), vor::viewer::kScanChunkBytes + vor::viewer::kScanBlockBytes);
  const vor::viewer::ScanStart bodyStart{.offset = Header().size(), .headerLinesLeft = 0, .bodyLines = 0};
  for (const bool fresh : {false, true}) {
    SCOPED_TRACE(fresh ? "fresh" : "from the body's start");
    const FileDescriptor directory(::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const FileDescriptor file = OpenForScan(Report());
    IndexedReport model;
    model.Clear(kNarrow);
    model.SetFile(OpenForScan(Report()));
    model.SetBanner(BannerOf(reference));
    IndexChunk last;
    vor::viewer::ScanReport(file.Get(), fresh ? vor::viewer::ScanStart{} : bodyStart, kNarrow, {},
                            [&](IndexChunk chunk) {
                              // From the first chunk on, the descriptor is a directory's: every read fails.
                              if (chunk.end == std::nullopt) {
                                ASSERT_GE(::dup2(directory.Get(), file.Get()), 0);
                              }
                              model.Append(chunk);
                              last = std::move(chunk);
                            });
    ASSERT_GT(model.LineCount(), 1000u);
    if (fresh) {
      // A piece begun after the switch sees a descriptor shorter than where it starts,
      // as if the file had been cut short: its data end there.
      ASSERT_TRUE(last.end == ScanEnd::IoError || last.end == ScanEnd::EndOfData);
    } else {
      ASSERT_EQ(last.end, ScanEnd::IoError);
      EXPECT_EQ(last.ioCode, vor::viewer::IoCodeFromErrno(EISDIR));
      ASSERT_LT(model.LineCount(), reference.LineCount());
    }
    // The last line may be cut short by the failure, as the loader shows it then.
    for (std::size_t i = 0; i + 1 < model.LineCount(); ++i) ASSERT_EQ(model.Line(i), reference.Line(i)) << i;
  }
}

TEST_F(IndexedReportTest, DescriptorThatCannotBeReadGivesItsCode) {
  const FileDescriptor directory(::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  const int unused = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ::close(unused);  // a number nothing has open now
  for (const auto& [fd, err] : std::vector<std::pair<int, int>>{{directory.Get(), EISDIR}, {unused, EBADF}}) {
    std::vector<IndexChunk> chunks;
    vor::viewer::ScanReport(fd, {}, kNarrow, {}, [&](IndexChunk chunk) { chunks.push_back(std::move(chunk)); });
    ASSERT_EQ(chunks.size(), 1u);
    EXPECT_EQ(chunks[0].end, ScanEnd::IoError);
    EXPECT_EQ(chunks[0].ioCode, vor::viewer::IoCodeFromErrno(err));
    EXPECT_TRUE(chunks[0].rawStarts.empty());
  }
}

// A scan stopped part way can be continued as if it had not stopped.
TEST_F(IndexedReportTest, StoppedScanContinuesWhereItStopped) {
  UseReport(Header() + ManyLines(400000) + "ostatni");
  const ReportText reference = Reference();
  IndexedReport model;
  model.Clear(kNarrow);
  model.SetFile(OpenForScan(Report()));
  model.SetBanner(BannerOf(reference));
  std::stop_source stop;
  std::optional<ScanEnd> end;
  const FileDescriptor file = OpenForScan(Report());
  const ScanResume resume = vor::viewer::ScanReport(file.Get(), {}, kNarrow, stop.get_token(), [&](IndexChunk chunk) {
    stop.request_stop();
    end = chunk.end;
    model.Append(chunk);
  });
  ASSERT_EQ(end, ScanEnd::Stopped);
  ASSERT_LT(model.LineCount(), reference.LineCount());
  EXPECT_EQ(NextFollowStep(resume, Report()), FollowStep::Continue);
  ContinueIndexed(model, Report(), resume, kNarrow);
  EXPECT_EQ(DifferenceFrom(model, reference, kNarrow), "");
}

TEST_F(IndexedReportTest, ChunksTellProgressAndHowTheScanEnded) {
  UseReport(Header() + ManyLines(200000) + kMarker + "\r\npo\r\n");
  const FileDescriptor file = OpenForScan(Report());
  std::vector<IndexChunk> chunks;
  const ScanResume resume = vor::viewer::ScanReport(file.Get(), {}, kNarrow, {},
                                                    [&](IndexChunk chunk) { chunks.push_back(std::move(chunk)); });
  ASSERT_GE(chunks.size(), 2u);
  for (std::size_t i = 0; i < chunks.size(); ++i) {
    // Chunks go out between reads of a block: a few more lines than the chunk's size at most.
    EXPECT_LT(chunks[i].rawStarts.size(), 2 * vor::viewer::kScanChunkLines);
    EXPECT_EQ(chunks[i].total, std::filesystem::file_size(Report()));
    EXPECT_EQ(chunks[i].end.has_value(), i + 1 == chunks.size());
    if (i > 0) {
      EXPECT_GT(chunks[i].consumed, chunks[i - 1].consumed);
    }
  }
  EXPECT_EQ(chunks.back().end, ScanEnd::EndOfBody);
  EXPECT_TRUE(resume.bodyEnded);
}

TEST_F(IndexedReportTest, MeasuresRowsAgainForOtherMetrics) {
  IndexedReport model;
  Load(model, Header() + ManyLines(5000) + std::string(200, 'w') + "\r\n");
  const ReportText reference = Reference();
  std::optional<vor::viewer::RowIndex> rows = MeasureRows(model.Snapshot(), kWide, {});
  ASSERT_TRUE(rows.has_value());
  model.ReplaceRows(*std::move(rows));
  EXPECT_EQ(DifferenceFrom(model, reference, kWide), "");
}

// The snapshot reads over its own descriptor: the model may close its own meanwhile.
TEST_F(IndexedReportTest, SnapshotOutlivesTheModelsFile) {
  IndexedReport model;
  Load(model, Header() + ManyLines(300));
  const ReportText reference = Reference();
  vor::viewer::IndexedReportSnapshot snapshot = model.Snapshot();
  model.Clear();
  std::optional<vor::viewer::RowIndex> rows = MeasureRows(std::move(snapshot), kWide, {});
  ASSERT_TRUE(rows.has_value());
  ASSERT_EQ(rows->LineCount(), reference.LineCount());
  for (std::size_t i = 0; i < reference.LineCount(); ++i) {
    EXPECT_EQ(rows->RowsOf(i), vor::viewer::RowCountOf(reference.Line(i), kWide)) << i;
  }
}

TEST_F(IndexedReportTest, RowsMeasuredBeforeAContinuationAreCompletedOrCut) {
  IndexedReport model;
  ScanResume resume = Load(model, Header() + ManyLines(100) + "niedokonczona");
  vor::viewer::IndexedReportSnapshot snapshot = model.Snapshot();
  Append(" linia\r\n" + ManyLines(50));
  resume = ContinueIndexed(model, Report(), resume, kNarrow);
  std::optional<vor::viewer::RowIndex> rows = MeasureRows(std::move(snapshot), kWide, {});
  ASSERT_TRUE(rows.has_value());
  model.ReplaceRows(*std::move(rows));
  EXPECT_EQ(DifferenceFrom(model, Reference(), kWide), "");

  std::stop_source stop;
  stop.request_stop();
  EXPECT_FALSE(MeasureRows(model.Snapshot(), kWide, stop.get_token()).has_value());
}

}  // namespace

namespace {

// Lines enough for a body read in several pieces (a piece is a couple of megabytes).
std::string BodyLines(std::size_t bytes, const std::string& word = "wiersz") {
  std::string lines;
  for (std::size_t i = 0; lines.size() < bytes; ++i) lines += word + " " + std::to_string(i) + " \xbf\xf3\xb3\xe6!\r\n";
  return lines;
}

constexpr std::size_t kMegabyte = 1024 * 1024;

}  // namespace

// A large report is read in pieces on two threads: whatever lies where one piece ends
// and the next begins, the model is what the loader shows.
class LargeReportCases : public IndexedReportTest, public testing::WithParamInterface<ReportCase> {};

TEST_P(LargeReportCases, ShowsWhatTheLoaderShows) {
  IndexedReport model;
  const ScanResume resume = Load(model, GetParam().bytes);
  EXPECT_EQ(DifferenceFrom(model, Reference(), kNarrow), "");
  // Read on after more lines: as a fresh load of the whole, unless the body had ended.
  Append("dopisany 1\r\ndopisany 2\r\n");
  if (!resume.bodyEnded) ContinueIndexed(model, Report(), resume, kNarrow);
  EXPECT_EQ(DifferenceFrom(model, Reference(), kNarrow), "");
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, LargeReportCases,
    testing::Values(ReportCase{"ManyPieces", Header() + BodyLines(9 * kMegabyte)},
                    ReportCase{"EndMarkerInAMiddlePiece", Header() + BodyLines(3 * kMegabyte) +
                                                              std::string(vor::viewer::ReportEndMarkers[1]) + "\r\n" +
                                                              BodyLines(4 * kMegabyte, "po")},
                    ReportCase{"EndOfDataByteInAMiddlePiece", Header() + BodyLines(5 * kMegabyte + 7) +
                                                                  "ko\x1Aniec\r\n" + BodyLines(2 * kMegabyte, "po")},
                    ReportCase{"ALineLongerThanAPiece", Header() + BodyLines(kMegabyte) +
                                                            std::string(5 * kMegabyte, 'a') + "\r\n" +
                                                            BodyLines(kMegabyte)},
                    ReportCase{"NoLineEndAtTheEnd", Header() + BodyLines(5 * kMegabyte) + "ostatni bez końca"},
                    ReportCase{"OnlyLineFeedsAndEmptyLines", Header() + std::string(5 * kMegabyte, '\n') + "jeden\n"}),
    [](const testing::TestParamInfo<ReportCase>& info) { return info.param.name; });
