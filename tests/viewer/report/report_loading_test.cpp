// Loading the report through a job: the window's view of a reading in progress, step
// by step; a reading stopped part way; a followed report read on from where it ended,
// which must give what loading it afresh gives. The job runs when the test says.
#include <fcntl.h>
#include <sys/file.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/indexed_report_check.h"
#include "tests/support/report_fixture.h"
#include "viewer/report/job_runner.h"
#include "viewer/report/report_loader.h"
#include "viewer/report/report_loading.h"
#include "viewer/report/report_text.h"

namespace {

using vor::report_test::DifferenceFrom;
using vor::report_test::FirstLoad;
using vor::report_test::Header;
using vor::report_test::ReportDirectory;
using vor::viewer::FailedOpen;
using vor::viewer::IndexedReport;
using vor::viewer::ReportLoading;
using vor::viewer::RowMetrics;
using vor::viewer::SteppedJobRunner;

const RowMetrics kMetrics{.rowWidth = 20, .tabStop = 8, .advance = {}};

// Many lines, so that the reading hands them over in several chunks.
std::string ManyLines(int count, const std::string& word = "wiersz") {
  std::string lines;
  for (int i = 0; i < count; ++i) lines += word + " " + std::to_string(i) + " zażółć\r\n";
  return lines;
}

class ReportLoadingTest : public ReportDirectory {
 protected:
  std::optional<std::int32_t> Load(FailedOpen failedOpen = FailedOpen::ShowBanner) {
    return loading_.Load(
        state_, FirstLoad, failedOpen, kMetrics,
        [this](std::uint64_t done, std::uint64_t) { progress_.push_back(done); },
        [this](std::int32_t result) { results_.push_back(result); });
  }

  // What the loader into memory makes of the report as it is now.
  vor::viewer::ReportText Reference() {
    vor::viewer::ViewerState state = state_;
    vor::viewer::ReportText text;
    EXPECT_EQ(vor::viewer::LoadReport(state, text, FirstLoad), 0);
    return text;
  }

  void Append(const std::string& bytes) {
    std::ofstream file(PathOf("zadanie.rpt"), std::ios::binary | std::ios::app);
    file << bytes;
  }

  IndexedReport model_;
  SteppedJobRunner runner_;
  ReportLoading loading_{model_, runner_};
  std::vector<std::uint64_t> progress_;
  std::vector<std::int32_t> results_;
};

TEST_F(ReportLoadingTest, TheWindowSeesTheBannerAtOnceThenTheLinesChunkByChunk) {
  UseReport(Header() + ManyLines(200'000));
  EXPECT_EQ(Load(), std::nullopt);
  EXPECT_TRUE(loading_.Reading());
  EXPECT_EQ(model_.LineCount(), 3u);  // the banner, before the job has read anything
  runner_.RunJob();
  ASSERT_GT(runner_.QueuedSteps(), 2u);
  std::size_t lines = model_.LineCount();
  while (runner_.QueuedSteps() > 1) {
    ASSERT_TRUE(runner_.DeliverStep());
    EXPECT_GE(model_.LineCount(), lines);
    lines = model_.LineCount();
    EXPECT_TRUE(loading_.Reading());
  }
  EXPECT_TRUE(results_.empty());
  runner_.DeliverAll();
  EXPECT_EQ(results_, std::vector<std::int32_t>{0});
  EXPECT_FALSE(loading_.Reading());
  EXPECT_TRUE(std::ranges::is_sorted(progress_));
  EXPECT_EQ(DifferenceFrom(model_, Reference(), kMetrics), "");
}

TEST_F(ReportLoadingTest, AMissingOrUnopenableReportIsToldAtOnce) {
  vor::viewer::SetTaskFile(state_, PathOf("brak.vor"));
  EXPECT_EQ(Load(), -1);
  EXPECT_FALSE(runner_.HasJob());
  EXPECT_EQ(model_.LineCount(), 0u);
  // A report another program holds locked cannot be opened: the banner, and "file not open".
  WriteFile("zablokowany.rpt", Header() + "zablokowany\n");
  const vor::viewer::FileDescriptor locked(::open(PathOf("zablokowany.rpt").c_str(), O_RDONLY));
  ASSERT_EQ(::flock(locked.Get(), LOCK_EX), 0);
  vor::viewer::SetTaskFile(state_, PathOf("zablokowany.vor"));
  EXPECT_EQ(Load(), vor::viewer::IoFileNotOpen);
  EXPECT_EQ(model_.LineCount(), 3u);
  // The report on screen that cannot be opened keeps its lines.
  UseReport(Header() + "jeden\n");
  runner_.Stop();
  ASSERT_EQ(Load(), std::nullopt);
  runner_.RunJob();
  runner_.DeliverAll();
  vor::viewer::SetTaskFile(state_, PathOf("zablokowany.vor"));
  EXPECT_EQ(Load(FailedOpen::KeepOutput), vor::viewer::IoFileNotOpen);
  EXPECT_EQ(model_.Line(3), "jeden");
}

// The window closes, or another report is asked for, while a reading goes on: the
// reading stops, nothing it found later reaches the model, and no end is told.
TEST_F(ReportLoadingTest, AStoppedReadingLeavesWhatCameAndTellsNoEnd) {
  UseReport(Header() + ManyLines(200'000));
  ASSERT_EQ(Load(), std::nullopt);
  runner_.RunJob();
  ASSERT_TRUE(runner_.DeliverStep());
  const std::size_t shown = model_.LineCount();
  loading_.Stop();
  EXPECT_FALSE(runner_.DeliverStep());
  EXPECT_EQ(model_.LineCount(), shown);
  EXPECT_TRUE(results_.empty());
  EXPECT_FALSE(loading_.Reading());
  // Stopped part way, it cannot be read on: following loads it again.
  EXPECT_EQ(loading_.ReadAdded(PathOf("zadanie.rpt"), {}, {}), ReportLoading::FollowResult::LoadAgain);
}

// Following: what the solver adds is read on from where the reading ended, and the
// model is then what a fresh load gives; anything else asks for a load.
TEST_F(ReportLoadingTest, AGrownReportIsReadOnAndEqualsAFreshLoad) {
  UseReport(Header() + ManyLines(1000) + "niedokończony wie");
  ASSERT_EQ(Load(), std::nullopt);
  runner_.RunJob();
  runner_.DeliverAll();
  const std::string path = PathOf("zadanie.rpt");
  EXPECT_FALSE(loading_.ChangedSinceRead());
  EXPECT_EQ(loading_.ReadAdded(path, {}, {}), ReportLoading::FollowResult::NothingNew);

  Append("rsz\r\n" + ManyLines(500, "dopisany"));
  EXPECT_TRUE(loading_.ChangedSinceRead());
  ASSERT_EQ(loading_.ReadAdded(path, {}, [this](std::int32_t result) { results_.push_back(result); }),
            ReportLoading::FollowResult::Reading);
  runner_.RunJob();
  runner_.DeliverAll();
  EXPECT_EQ(results_, (std::vector<std::int32_t>{0, 0}));
  EXPECT_EQ(DifferenceFrom(model_, Reference(), kMetrics), "");

  // After the end marker nothing more is read.
  Append(std::string(vor::viewer::ReportEndMarkers[0]) + "\n" + ManyLines(10, "po końcu"));
  ASSERT_EQ(loading_.ReadAdded(path, {}, {}), ReportLoading::FollowResult::Reading);
  runner_.RunJob();
  runner_.DeliverAll();
  EXPECT_EQ(DifferenceFrom(model_, Reference(), kMetrics), "");
  Append(ManyLines(10, "jeszcze"));
  EXPECT_EQ(loading_.ReadAdded(path, {}, {}), ReportLoading::FollowResult::NothingNew);

  // Rewritten shorter: loaded again.
  UseReport(Header() + "krótki\n");
  EXPECT_EQ(loading_.ReadAdded(path, {}, {}), ReportLoading::FollowResult::LoadAgain);
}

TEST_F(ReportLoadingTest, RowsMeasuredAgainReachTheModelWhenTheReadingIsOver) {
  UseReport(Header() + ManyLines(3000));
  ASSERT_EQ(Load(), std::nullopt);
  const RowMetrics narrow{.rowWidth = 7, .tabStop = 8, .advance = {}};
  int replaced = 0;
  loading_.Remeasure(narrow, [&] { ++replaced; });  // waits for the reading
  runner_.RunJob();
  runner_.DeliverAll();
  EXPECT_EQ(model_.MeasuredRows()->Metrics().rowWidth, kMetrics.rowWidth);
  ASSERT_TRUE(runner_.HasJob());
  runner_.RunJob();
  runner_.DeliverAll();
  EXPECT_EQ(model_.MeasuredRows()->Metrics().rowWidth, narrow.rowWidth);
  EXPECT_EQ(replaced, 1);
  EXPECT_EQ(DifferenceFrom(model_, Reference(), narrow), "");
}

}  // namespace
