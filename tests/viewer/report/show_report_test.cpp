// ShowReport's three outcomes: caption, warning box with the report's full path, nothing.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "tests/support/report_fixture.h"
#include "viewer/report/show_report.h"

namespace {

using vor::report_test::FirstLoad;
using vor::report_test::Header;
using vor::report_test::RecordingOutput;
using vor::report_test::ReportDirectory;
using Kind = vor::viewer::ReportOutcome::Kind;

// Stands in for the viewer's window. It records each caption and warning box that ShowReport asks
// for, and hands out a RecordingOutput so a test can count how often the output was cleared.
class RecordingView : public vor::viewer::ReportView {
 public:
  RecordingOutput output;
  std::vector<std::string> captions;
  std::vector<std::pair<std::string, std::string>> boxes;  // caption, text

  vor::viewer::ReportOutput& Output() override { return output; }
  void SetCaption(const std::string& caption) override { captions.push_back(caption); }
  void ShowWarningBox(const std::string& caption, const std::string& text) override {
    boxes.emplace_back(caption, text);
  }
};

using ShowReportTest = ReportDirectory;

// The fixture writes the report beside the task. Reading it returns Shown and sets a caption that
// names the task file "zadanie.vor", not the report. No warning box appears.
TEST_F(ShowReportTest, ReadReportSetsTheCaption) {
  UseReport(Header() + "wynik\r\n");
  RecordingView view;
  EXPECT_EQ(vor::viewer::ShowReport(state_, view, FirstLoad), vor::viewer::ReportOutcome{.kind = Kind::Shown});
  EXPECT_EQ(view.captions, std::vector<std::string>{" Raport: zadanie.vor"});
  EXPECT_TRUE(view.boxes.empty());
}

// No report is written for "brak.vor". ShowReport returns NoReportFile and leaves all three
// records untouched: no caption, no box and no clear of the output.
TEST_F(ShowReportTest, NoReportDoesNothingVisible) {
  vor::viewer::SetTaskFile(state_, PathOf("brak.vor"));
  RecordingView view;
  EXPECT_EQ(vor::viewer::ShowReport(state_, view, FirstLoad), vor::viewer::ReportOutcome{.kind = Kind::NoReportFile});
  EXPECT_TRUE(view.captions.empty());
  EXPECT_TRUE(view.boxes.empty());
  EXPECT_EQ(view.output.clears, 0);
}

TEST_F(ShowReportTest, UnreadableReportNamesItsFullPathAndKeepsTheCaption) {
  UseReport(Header());
  // A second descriptor takes an exclusive flock on the report. The test relies on this lock to
  // make ShowReport's read fail. The ASSERT stops the test if the lock cannot be taken, since
  // otherwise the read could succeed.
  const int writer = ::open(PathOf("zadanie.rpt").c_str(), O_WRONLY);
  ASSERT_EQ(::flock(writer, LOCK_EX), 0);
  // A task given relative to the current directory still shows its report's whole path.
  const auto previous = std::filesystem::current_path();
  // With the working directory in dir_, the task can be named relatively. fullPath is built after
  // the change, so it is the absolute path that the box must show.
  std::filesystem::current_path(dir_);
  const std::string fullPath = (std::filesystem::current_path() / "zadanie.rpt").string();
  vor::viewer::SetTaskFile(state_, "zadanie.vor");
  RecordingView view;
  const vor::viewer::ReportOutcome outcome = vor::viewer::ShowReport(state_, view, FirstLoad);
  // The directory is restored and the lock released before any ASSERT below can return early.
  // Otherwise the process would stay in dir_ with the file locked.
  std::filesystem::current_path(previous);
  ::close(writer);

  EXPECT_EQ(outcome.kind, Kind::IoFailure);
  EXPECT_EQ(outcome.ioCode, 103);
  // An empty caption record means the caption shown before the failed read is left as it was.
  EXPECT_TRUE(view.captions.empty());
  ASSERT_EQ(view.boxes.size(), 1u);
  EXPECT_EQ(view.boxes[0].first, " Błąd!");
  // The box names the absolute report path, although the task was given as a bare relative name.
  EXPECT_EQ(view.boxes[0].second, "Nie można odnaleźć pliku raportu: " + fullPath);
}

}  // namespace
