// Loading fixture reports: what reaches the output and the result code.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QLocale>

#include "tests/support/report_fixture.h"
#include "tests/support/unprivileged_child.h"
#include "viewer/report/report_banner.h"
#include "viewer/report/report_loader.h"
#include "viewer/report/report_text.h"
#include "viewer/settings/windows_1250.h"

namespace {

using vor::report_test::FirstLoad;
using vor::report_test::Header;
using vor::report_test::RecordingOutput;
using vor::report_test::ReportDirectory;
using vor::report_test::SecondLoad;
using vor::viewer::FailedOpen;
using vor::viewer::LoadReport;
using vor::viewer::ReportEndMarkers;
using vor::viewer::testing::ChildResult;
using vor::viewer::testing::PermissionBoundUser;
using vor::viewer::testing::RunInChildAs;
using vor::viewer::testing::UnprivilegedUser;

using Lines = std::vector<std::string>;

// Fixture on ReportDirectory, which supplies state_, dir_, UseReport and PathOf; Body loads the
// current report as a first load and returns output.Body(), which the tests compare against the
// report's own lines only, so the three banner lines are left out of it.
class LoadReportTest : public ReportDirectory {
 protected:
  // Loads `bytes` as the current task's report; the result must be 0.
  Lines Body(std::string_view bytes) {
    UseReport(bytes);
    RecordingOutput output;
    // EXPECT rather than ASSERT, so a wrong result is reported and the lines are still returned
    // for the caller's comparison.
    EXPECT_EQ(LoadReport(state_, output, FirstLoad), 0);
    return output.Body();
  }
};

// "VOR> REAL> 3.5" reaches the output as "3.5": the prompts are stripped and the rest of the line
// stays, while "wynik" passes unchanged.
TEST_F(LoadReportTest, BannerThenFilteredBodyLines) {
  UseReport(Header() + "VOR> REAL> 3.5\r\nwynik\r\n");
  RecordingOutput output;
  ASSERT_EQ(LoadReport(state_, output, FirstLoad), 0);
  EXPECT_EQ(output.clears, 1);
  // The expected banner is built by the same ReportBanner call with the same name, load and
  // locale, so the test never spells out the banner's wording or date format.
  const auto banner = vor::viewer::ReportBanner("zadanie.vor", vor::report_test::kFirstLoad, QLocale::system());
  EXPECT_EQ(output.lines, (Lines{banner[0], banner[1], banner[2], "3.5", "wynik"}));
}

// Each of the four inputs is shorter than a full report: nothing at all, one line, the header
// alone, and the header less its last two bytes. Every one still gives result 0 and exactly the
// three banner lines.
TEST_F(LoadReportTest, ShortReportsShowOnlyTheBanner) {
  for (const std::string& bytes :
       {std::string(), std::string("jeden\r\n"), Header(), Header().substr(0, Header().size() - 2)}) {
    // The input's size tells which of the four inputs failed.
    SCOPED_TRACE(bytes.size());
    RecordingOutput output;
    UseReport(bytes);
    EXPECT_EQ(LoadReport(state_, output, FirstLoad), 0);
    EXPECT_EQ(output.lines.size(), 3u);
  }
}

// Every marker ends the report whether the line holds only the marker or has more text after it.
// The marker line and everything after it ("po") are dropped, and the line before it ("przed") is
// kept.
TEST_F(LoadReportTest, EachMarkerEndsTheReportExactlyOrWithMoreText) {
  for (const std::string_view marker : ReportEndMarkers) {
    for (const std::string& tail : {std::string(), std::string(" most.vor")}) {
      SCOPED_TRACE(std::string(marker) + tail);
      EXPECT_EQ(Body(Header() + "przed\r\n" + std::string(marker) + tail + "\r\npo\r\n"), Lines{"przed"});
    }
  }
}

TEST_F(LoadReportTest, MarkerAsFifteenthLineLeavesOnlyTheBanner) {
  // A marker straight after the header gives an empty body with result 0, not an error.
  EXPECT_EQ(Body(Header() + std::string(ReportEndMarkers[1]) + "\r\nwynik\r\n"), Lines{});
}

// The marker must stand complete from the line's first byte. A blank before it, or a line one byte
// short, is an ordinary line and is shown as it is, so "wynik" after them still appears.
TEST_F(LoadReportTest, MarkerOnlyCountsWholeFromTheFirstByte) {
  const std::string blankFirst = " " + std::string(ReportEndMarkers[1]);
  // IsReportEnd below checks that every marker is 43 bytes, so 42 bytes is one short.
  const std::string shortOfOne = std::string(ReportEndMarkers[2].substr(0, 42));
  EXPECT_EQ(Body(Header() + blankFirst + "\r\n" + shortOfOne + "\r\nwynik\r\n"),
            (Lines{blankFirst, shortOfOne, "wynik"}));
  // The first prompt marker short of one byte is filtered like any line of prompts.
  EXPECT_EQ(Body(Header() + std::string(ReportEndMarkers[0].substr(0, 42)) + "\r\nwynik\r\n"), (Lines{"VO", "wynik"}));
}

// A line of nine prompts ends the report, so "b" is never shown. The prompt-only lines in the next
// test are only dropped, and reading goes on after them.
TEST_F(LoadReportTest, NinePromptsEndTheReportInsteadOfVanishing) {
  std::string prompts;
  for (int i = 0; i < 9; ++i) prompts += "VOR> ";
  EXPECT_EQ(Body(Header() + "a\r\n" + prompts + "\r\nb\r\n"), Lines{"a"});
}

TEST_F(LoadReportTest, EmptyAndPromptOnlyLinesDisappear) {
  // Traced: "a" kept; the empty line dropped; three blanks kept; "VOR>", "  REAL>  " and "Nacisnij
  // <Enter>" dropped; a bare "\n" ends another empty, dropped line; "b" is kept without a line
  // end.
  EXPECT_EQ(Body(Header() + "a\r\n\r\n   \r\nVOR>\r\n  REAL>  \r\nNacisnij <Enter>\r\n\nb"), (Lines{"a", "   ", "b"}));
}

TEST_F(LoadReportTest, LongLineIsShownWhole) {
  // A line far longer than usual is neither cut nor split into several output lines.
  const std::string line(1000, 'x');
  EXPECT_EQ(Body(Header() + line + "\r\n"), Lines{line});
}

// Byte 0x1A ends the data whether it follows a line end or the text directly. Text after it, here
// "ukryty", is never shown.
TEST_F(LoadReportTest, EndOfDataByteIsNotShown) {
  EXPECT_EQ(Body(Header() + "ostatni\r\n\x1A"), Lines{"ostatni"});
  EXPECT_EQ(Body(Header() + "ostatni\x1A"), Lines{"ostatni"});
  EXPECT_EQ(Body(Header() + "ostatni\r\n\x1A"
                            "ukryty\r\n"),
            Lines{"ostatni"});
}

// The filter looks at the raw single-byte values, so box bytes are recognized before decoding.
// Only the bars with a blank before them become '|'.
TEST_F(LoadReportTest, BodyIsDecodedFromWindows1250AfterFiltering) {
  // A bar with no blank before it and a T-piece stay box bytes, shown as their
  // Windows-1250 letters; Polish letters come out as UTF-8.
  EXPECT_EQ(Body(Header() + "\xB3\xC2 \xB3 x \xB3 zako\xF1\x63zone \xB9\xE6\r\n"),
            Lines{"\xC5\x82\xC3\x82 | x | zako\xC5\x84\x63zone \xC4\x85\xC4\x87"});
}

// The output is overridden only to count AppendLines calls. Each call is one batch of whole lines.
TEST_F(LoadReportTest, LongLinesArriveInBatchesOfWholeDecodedLines) {
  // A line whose UTF-8 may outgrow the output's batch and the room kept for it, between
  // short lines; Polish letters all along, none of them a filter trigger.
  struct CountingOutput : RecordingOutput {
    int batches = 0;
    void AppendLines(std::string_view text) override {
      ++batches;
      RecordingOutput::AppendLines(text);
    }
  };
  // Every copy of this 25-byte line plus its space is 26 bytes, and its four high bytes each
  // decode to two UTF-8 bytes, so the copy grows to 30 bytes.
  const std::string line = "wynik \xB9\xE6\xEA 12.5 zako\xF1\x63zone";
  // longLine is built from copies until it reaches three quarters of the batch size in raw bytes,
  // so its decoded form comes near the batch size or passes it.
  std::string longLine;
  while (longLine.size() < 3 * vor::viewer::kReportOutputBatchBytes / 4) longLine += line + ' ';
  UseReport(Header() + line + "\r\n" + longLine + "\r\n" + line + "\r\n" + line + "\r\n");

  CountingOutput output;
  ASSERT_EQ(LoadReport(state_, output, FirstLoad), 0);
  // No part of `line` triggers the filter, so its body line equals the plain decoding of the whole
  // line.
  const std::string decoded = vor::viewer::Windows1250ToUtf8(line);
  EXPECT_EQ(output.Body(), (Lines{decoded, vor::viewer::Windows1250ToUtf8(longLine), decoded, decoded}));
  EXPECT_EQ(output.batches, 3);  // the banner, the line before, the long line and the rest
}

// state_ names no task here, so the result is -1 and the output is neither cleared nor written.
// The earlier report stays on screen.
TEST_F(LoadReportTest, NoTaskLeavesTheMemoUntouched) {
  RecordingOutput output;
  output.lines = {"poprzedni raport"};
  EXPECT_EQ(LoadReport(state_, output, FirstLoad), -1);
  EXPECT_EQ(output.clears, 0);
  EXPECT_EQ(output.lines, Lines{"poprzedni raport"});
}

// The report sought for a task is the .rpt beside its .vor. A missing file and a directory named
// katalog.rpt both give -1, and neither clears the output.
TEST_F(LoadReportTest, MissingReportOrADirectoryIsNoReport) {
  RecordingOutput output;
  vor::viewer::SetTaskFile(state_, PathOf("brak.vor"));
  EXPECT_EQ(LoadReport(state_, output, FirstLoad), -1);
  std::filesystem::create_directory(dir_ / "katalog.rpt");
  vor::viewer::SetTaskFile(state_, PathOf("katalog.vor"));
  EXPECT_EQ(LoadReport(state_, output, FirstLoad), -1);
  EXPECT_EQ(output.clears, 0);
}

TEST_F(LoadReportTest, ReportHeldByAWriterGives103AndTheBanner) {
  UseReport(Header() + "wynik\r\n");
  // The exclusive flock held on a second descriptor makes the loader's open fail, and the loader
  // answers 103.
  const int writer = ::open(PathOf("zadanie.rpt").c_str(), O_WRONLY);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(::flock(writer, LOCK_EX), 0);
  RecordingOutput output;
  output.lines = {"poprzedni raport"};
  // With the default FailedOpen the output is still cleared and the banner shown. IoResult is left
  // empty, because the 103 is handed back as the result rather than kept in the state.
  EXPECT_EQ(LoadReport(state_, output, FirstLoad), 103);
  ::close(writer);
  EXPECT_EQ(output.clears, 1);
  EXPECT_EQ(output.lines.size(), 3u);
  EXPECT_EQ(state_.IoResult.Take(), 0) << "the result takes the record";
}

// The report on screen loaded again while it cannot be opened: its text stays as it
// was, with the same result; once it can be opened it is loaded as ever.
TEST_F(LoadReportTest, ReportOnScreenHeldByAWriterStaysAsItWas) {
  UseReport(Header() + "wynik\r\n");
  const int writer = ::open(PathOf("zadanie.rpt").c_str(), O_WRONLY);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(::flock(writer, LOCK_EX), 0);
  RecordingOutput output;
  output.lines = {"poprzedni raport"};
  // With KeepOutput a failed open returns the same 103 but neither clears the output nor writes
  // the banner.
  EXPECT_EQ(LoadReport(state_, output, FirstLoad, FailedOpen::KeepOutput), 103);
  EXPECT_EQ(output.clears, 0);
  EXPECT_EQ(output.lines, Lines{"poprzedni raport"});
  EXPECT_EQ(state_.IoResult.Take(), 0);
  ::close(writer);
  // Once the lock is gone, the same call with KeepOutput loads the report normally and replaces
  // the old text.
  EXPECT_EQ(LoadReport(state_, output, FirstLoad, FailedOpen::KeepOutput), 0);
  EXPECT_EQ(output.Body(), Lines{"wynik"});
}

// The same for a report its reader may not read. Root reads any file: the load
// then runs as nobody.
TEST_F(LoadReportTest, ReportOnScreenWithoutReadPermissionStaysAsItWas) {
  // Root can read any file, so the unreadable report is tested as another user. With no such user
  // the test is skipped.
  const std::optional<UnprivilegedUser> user = PermissionBoundUser();
  if (!user) GTEST_SKIP() << "running as root and no user nobody to run as";
  UseReport(Header() + "wynik\r\n");
  // Group and others may only pass through the directory, and the report itself gets no
  // permissions at all.
  std::filesystem::permissions(dir_, std::filesystem::perms::owner_all | std::filesystem::perms::group_exec |
                                         std::filesystem::perms::others_exec);
  std::filesystem::permissions(PathOf("zadanie.rpt"), std::filesystem::perms::none);
  const ChildResult result = RunInChildAs(*user, [&] {
    // If the child can still read the file, the setup did not take, and the test is skipped rather
    // than failed.
    if (::access(PathOf("zadanie.rpt").c_str(), R_OK) == 0) return ChildResult::CouldNotArrange;
    RecordingOutput output;
    output.lines = {"poprzedni raport"};
    // The child hands back a single ChildResult, so both FailedOpen modes are checked as booleans
    // and folded into it.
    const bool kept = LoadReport(state_, output, FirstLoad, FailedOpen::KeepOutput) == 103 && output.clears == 0 &&
                      output.lines == Lines{"poprzedni raport"};
    const bool cleared = LoadReport(state_, output, FirstLoad) == 103 && output.clears == 1 && output.lines.size() == 3;
    return kept && cleared ? ChildResult::Passed : ChildResult::Failed;
  });
  if (result == ChildResult::CouldNotArrange) GTEST_SKIP() << "the report stays readable to user " << user->uid;
  EXPECT_EQ(result, ChildResult::Passed);
}

// A failure recorded by an earlier operation is not taken as this load's result, so a readable
// report still gives 0.
TEST_F(LoadReportTest, FailureLeftFromBeforeIsNotThisReadingsResult) {
  UseReport(Header() + "wynik\r\n");
  state_.IoResult.Record(vor::viewer::IoFileNotFound);
  RecordingOutput output;
  EXPECT_EQ(LoadReport(state_, output, FirstLoad), 0);
}

// A second load clears again (clears reaches 2) and gives the same body. Only the banner's second
// line changes, because the load kind given to ReportBanner differs.
TEST_F(LoadReportTest, SecondLoadShowsTheSameBodyUnderAFreshBanner) {
  UseReport(Header() + "wynik\r\n");
  RecordingOutput output;
  ASSERT_EQ(LoadReport(state_, output, FirstLoad), 0);
  const Lines first = output.lines;
  ASSERT_EQ(LoadReport(state_, output, SecondLoad), 0);
  EXPECT_EQ(output.clears, 2);
  EXPECT_EQ(output.lines.size(), first.size());
  EXPECT_EQ(output.lines[0], first[0]);
  EXPECT_EQ(output.lines[1],
            vor::viewer::ReportBanner("zadanie.vor", vor::report_test::kSecondLoad, QLocale::system())[1]);
  EXPECT_NE(output.lines[1], first[1]);
  EXPECT_EQ(output.Body(), Lines{"wynik"});
}

// A marker counts only when all 43 bytes stand at the start. One byte missing, or one extra byte
// in front, is not an end.
TEST(IsReportEnd, NeedsAllFortyThreeBytesAtTheStart) {
  EXPECT_TRUE(vor::viewer::IsReportEnd(ReportEndMarkers[2]));
  EXPECT_FALSE(vor::viewer::IsReportEnd(ReportEndMarkers[2].substr(0, 42)));
  EXPECT_FALSE(vor::viewer::IsReportEnd("x" + std::string(ReportEndMarkers[0])));
  EXPECT_EQ(ReportEndMarkers[0].size(), 43u);
  EXPECT_EQ(ReportEndMarkers[1].size(), 43u);
  EXPECT_EQ(ReportEndMarkers[2].size(), 43u);
}

// An output that keeps a ReportText has the lines written straight into it: the same
// lines as an output that takes batches, across many reads of the file, with lines
// that cross the reads and grow threefold in UTF-8, loaded twice into the same text.
TEST_F(LoadReportTest, AReportTextGetsTheLinesABatchOutputGets) {
  std::string report = Header();
  const std::vector<std::string> lines = {
      "VOR> REAL> 3.5",  "wynik \xB9\xE6\xEA zako\xF1\x63zone", "", "\xDA\xC4\xC4\xBF", " \xB3 a \xB3 b",
      "Nacisnij <Enter>"};
  // The six sample lines are repeated in turn until the report passes 3 MiB, so the file is read
  // in many pieces and lines cross the reads.
  for (std::size_t i = 0; report.size() < 3 * 1024 * 1024; ++i) report += lines[i % lines.size()] + "\r\n";
  // The 600 KiB run of 0x80 bytes forms a single line that grows threefold when decoded. "przed"
  // is the last line before the marker, so "po" must not appear.
  report += std::string(600 * 1024, '\x80') + "\r\nprzed\r\n" + std::string(ReportEndMarkers[1]) + "\r\npo\r\n";
  UseReport(report);

  RecordingOutput batches;
  ASSERT_EQ(LoadReport(state_, batches, FirstLoad), 0);
  vor::viewer::ReportText text;
  // Loading twice into the same ReportText must replace its lines rather than append, so the line
  // count matches after both loads.
  for (int load = 0; load < 2; ++load) {
    ASSERT_EQ(LoadReport(state_, text, FirstLoad), 0);
    ASSERT_EQ(text.LineCount(), batches.lines.size());
    // The index i in the message points to the first line that differs.
    for (std::size_t i = 0; i < text.LineCount(); ++i) ASSERT_EQ(text.Line(i), batches.lines[i]) << i;
  }
  EXPECT_EQ(batches.lines.back(), "przed");
}

}  // namespace
