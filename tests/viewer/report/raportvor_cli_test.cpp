// RaportVOR's command line and its headless --print path.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "apps/print_report.h"
#include "apps/raportvor_command_line.h"
#include "tests/support/report_fixture.h"
#include "tests/support/unprivileged_child.h"
#include "viewer/report/report_loader.h"
#include "viewer/report/report_text.h"

using namespace vor::apps;

namespace {

using Action = RaportVorCommand::Action;
using vor::report_test::FirstLoad;
using vor::report_test::Header;
using vor::report_test::ReportDirectory;
using vor::viewer::testing::ChildResult;
using vor::viewer::testing::PermissionBoundUser;
using vor::viewer::testing::RunInChildAs;
using vor::viewer::testing::UnprivilegedUser;

// One expected parse of an argument list: the action, the task path (nullopt when none is taken)
// and the problem message, which is empty unless the action is a usage error.
struct CommandCase {
  std::vector<std::string> arguments;
  Action action;
  std::optional<std::string> task;
  std::string problem;
};

// As the cases show, only the first argument is read as an option: once a path comes first, later
// arguments such as --print or --bogus are ignored and the window opens. "--" ends option reading,
// so a following "--help" or "-" becomes the task. Options match by exact case, so --HELP is
// unknown, and a lone "-" counts as an unknown option. After --print, a path that begins with "-"
// needs "--" before it, and anything after the task path is ignored.
TEST(RaportVorCommandLine, FirstArgumentDecides) {
  const std::vector<CommandCase> cases = {
      {{}, Action::Window, std::nullopt, ""},
      {{"most.vor"}, Action::Window, "most.vor", ""},
      {{"most.vor", "--print"}, Action::Window, "most.vor", ""},
      {{"most.vor", "--bogus"}, Action::Window, "most.vor", ""},
      {{"--"}, Action::Window, std::nullopt, ""},
      {{"--", "--help"}, Action::Window, "--help", ""},
      {{"--", "-"}, Action::Window, "-", ""},
      {{"--help", "most.vor"}, Action::Help, std::nullopt, ""},
      {{"-h"}, Action::Help, std::nullopt, ""},
      {{"--version"}, Action::Version, std::nullopt, ""},
      {{"--print", "most.vor", "dalej"}, Action::Print, "most.vor", ""},
      {{"--print", "--", "--print"}, Action::Print, "--print", ""},
      {{"--print", "--", "-x.vor"}, Action::Print, "-x.vor", ""},
      {{"--inny"}, Action::UsageError, std::nullopt, "RaportVOR: nieznana opcja „--inny”"},
      {{"-x", "most.vor"}, Action::UsageError, std::nullopt, "RaportVOR: nieznana opcja „-x”"},
      {{"-"}, Action::UsageError, std::nullopt, "RaportVOR: nieznana opcja „-”"},
      {{"--HELP"}, Action::UsageError, std::nullopt, "RaportVOR: nieznana opcja „--HELP”"},
      {{"--print", "-x.vor"}, Action::UsageError, std::nullopt, "RaportVOR: nieznana opcja „-x.vor”"},
      {{"--print"}, Action::UsageError, std::nullopt, "RaportVOR: po --print brak ścieżki zadania"},
      {{"--print", "--"}, Action::UsageError, std::nullopt, "RaportVOR: po --print brak ścieżki zadania"},
  };
  // All three fields are checked, so a case with the right action but a leftover task or message
  // still fails.
  for (const CommandCase& c : cases) {
    // The trace prints the argument list, which tells which case failed.
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    const RaportVorCommand command = ParseRaportVorCommandLine(c.arguments);
    EXPECT_EQ(command.action, c.action);
    EXPECT_EQ(command.task, c.task);
    EXPECT_EQ(command.problem, c.problem);
  }
}

// A temporary stream and everything written to it.
class Capture {
 public:
  // The anonymous file from tmpfile is closed by the fclose deleter when the Capture is destroyed.
  Capture() : file_(std::tmpfile(), &std::fclose) {}
  std::FILE* get() const { return file_.get(); }
  // Flushes so that buffered writes reach the file, rewinds to its start, then reads 4096-byte
  // chunks until fread returns 0, leaving the position at the end.
  std::string Text() const {
    std::fflush(file_.get());
    std::rewind(file_.get());
    std::string text;
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, file_.get())) text.append(buffer, n);
    return text;
  }

 private:
  // A function-pointer deleter, so each unique_ptr carries fclose with it.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_;
};

using PrintReportTest = ReportDirectory;

// The body's CRLF endings become LF, the "VOR> REAL> " prompt is dropped to leave "3.5", the one
// non-ASCII byte is re-encoded as a two-byte UTF-8 sequence, and the trailing blank line is not
// printed. Output begins with the banner and ends with its 70 '=' rule followed by the body.
TEST_F(PrintReportTest, ShownReportGoesToOutputAsUtf8Lines) {
  WriteFile("most.rpt", Header() + "VOR> REAL> 3.5\r\nwynik \xB9\r\n\r\n");
  Capture out, err;
  // Only the task path is given; the report is looked up next to it under the .rpt name.
  EXPECT_EQ(PrintReport(PathOf("most.vor"), out.get(), err.get(), FirstLoad), 0);
  const std::string text = out.Text();
  EXPECT_TRUE(text.starts_with("MIRT/VOR - wersja 1.1    Raport wykonania zadania: most.vor\n")) << text;
  EXPECT_TRUE(text.ends_with("\n" + std::string(70, '=') + "\n3.5\nwynik \xC4\x85\n")) << text;
  EXPECT_EQ(err.Text(), "");
}

// The message names the derived .rpt path rather than the task, and the output stays empty, so no
// banner is written before the report is found.
TEST_F(PrintReportTest, NoReportFileIsStatusOneNamingTheReport) {
  Capture out, err;
  EXPECT_EQ(PrintReport(PathOf("brak.vor"), out.get(), err.get(), FirstLoad), 1);
  EXPECT_EQ(out.Text(), "");
  EXPECT_EQ(err.Text(), "RaportVOR: brak pliku raportu: " + PathOf("brak.rpt") + "\n");
}

// The same MOST.RPT is reached from a lower-case task name, from its own name, and from a name
// with no extension.
TEST_F(PrintReportTest, AReportNamedInOtherLettersIsFound) {
  WriteFile("MOST.RPT", Header() + "wynik 42\r\n");
  for (const char* task : {"most.vor", "MOST.RPT", "Most"}) {
    SCOPED_TRACE(task);
    Capture out, err;
    EXPECT_EQ(PrintReport(PathOf(task), out.get(), err.get(), FirstLoad), 0);
    EXPECT_TRUE(out.Text().ends_with("\nwynik 42\n")) << out.Text();
    EXPECT_EQ(err.Text(), "");
  }
}

// Solver-like lines, `bytes` of them at least: prompts, numbers, frames, bars, blank
// lines, interaction lines, Polish letters, now and then a CR alone or a NUL.
std::string MixedBody(std::size_t bytes, unsigned seed) {
  // Built once and shared by every call. The explicit length keeps the embedded NUL, which would
  // otherwise end the string.
  static const std::vector<std::string> kLines = {
      "VOR> WCZYTAJ most.dane\r\n",
      "  REAL> 1.25000E+03\r\n",
      "INTEGER> 3 REAL> -7.50000E-01\r\n",
      "Podaj WIERSZ nr 2 macierzy\r\n",
      "   \xDA\xC4\xC4\xC4\xC4\xBF\r\n   \xB3 x1 = 2.0 \xB3\r\n   \xC0\xC4\xC4\xC4\xC4\xD9\r\n",
      "\r\n\r\n",
      "Uwaga!! Wyznacznik bliski zera\r\n",
      " \xB3 Wynik oblicze\xF1 \xB3 4.2 \xB3\r\n",
      "  1.00000E+00   -2.50000E-01   3.14159E+00\r\n",
      "linia\rz CR w srodku\r\n",
      std::string("NUL\0w linii\n", 13),
  };
  // A fixed seed gives the same body on every run. Whole entries are appended until the size
  // reaches `bytes`, so the body may overshoot it by up to one entry.
  std::mt19937 random(seed);
  std::string body;
  while (body.size() < bytes) body += kLines[random() % kLines.size()];
  return body;
}

// The printed report is the text the window loads, byte for byte, whatever the body
// holds and wherever the printer cuts it into pieces to read them side by side.
TEST_F(PrintReportTest, PrintsTheTextTheWindowLoads) {
  // Some cases place this marker in the middle of a body, near its end, or before trailing text,
  // so the printer and the loader must agree on what follows it.
  const std::string marker = std::string(vor::viewer::ReportEndMarkers[1]) + " most.vor\r\n";
  // Generated once and reused; halves of it are cut with substr to place a marker or a 1A byte
  // mid-body.
  const std::string big = MixedBody(3 * 1024 * 1024, 1);
  const struct {
    const char* name;
    std::string report;
  } cases[] = {
      {"header only", Header()},
      {"a header cut short", "naglowek 1\r\nnaglowek 2"},
      {"1A in the header", "naglowek 1\r\n\x1Anaglowek 2\r\n" + Header() + "wynik\r\n"},
      {"one line without LF", Header() + "wynik \xB9"},
      {"small", Header() + MixedBody(2000, 2) + marker + "nie pokazywany\r\n"},
      {"large", Header() + big},
      {"large, without LF at the end", Header() + big + "ostatni wiersz"},
      {"large, an end marker in the middle", Header() + big.substr(0, big.size() / 2) + marker + big},
      {"large, an end marker near the end", Header() + big + marker + big.substr(0, 1000)},
      {"large, 1A in the middle", Header() + big.substr(0, big.size() / 2) + "\x1A" + big},
      {"large, 1A in a line near the start", Header() + "ab\x1A" + big},
      {"a line of 3 MB across the middle",
       Header() + "krotki\r\n" + std::string(3 * 1024 * 1024, '\xC4') + "\r\nnastepny\r\n"},
      {"lines of one byte", Header() + std::string(2 * 1024 * 1024, '\n') + "x\n"},
  };
  // Each case rewrites the report, loads it through the window's loader, then prints it. Sizes are
  // compared first so that a mismatch reports two numbers; the byte comparison goes through
  // EXPECT_TRUE so that megabytes of text are not dumped.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile("most.rpt", c.report);
    // The task is set before loading so that LoadReport reads this case's most.rpt.
    vor::viewer::SetTaskFile(state_, PathOf("most.vor"));
    vor::viewer::ReportText loaded;
    // A failed load ends the case, since comparing against it would mean nothing.
    ASSERT_EQ(vor::viewer::LoadReport(state_, loaded, FirstLoad), 0);
    Capture out, err;
    EXPECT_EQ(PrintReport(PathOf("most.vor"), out.get(), err.get(), FirstLoad), 0);
    const std::string printed = out.Text();
    EXPECT_EQ(printed.size(), loaded.Bytes().size());
    EXPECT_TRUE(printed == loaded.Bytes()) << "the printed text differs from the loaded one";
    EXPECT_EQ(err.Text(), "");
  }
}

// A report that exists but cannot be opened: status 2, the message naming it, and
// nothing of the banner on the output.
struct UnreadableCase {
  const char* name;
  // Runs the print while the report cannot be read; false when that could not be arranged.
  std::function<bool(const std::string& report, const std::function<int()>& print)> arrange;
};

// Status 2 and the message must name the .rpt file. Output must stay empty, so nothing of the
// banner may be written before the read fails.
TEST_F(PrintReportTest, AnUnreadableReportIsStatusTwoWithNothingPrinted) {
  const std::vector<UnreadableCase> cases = {
      {"held open by a program writing it",
       [](const std::string& report, const std::function<int()>& print) {
         // The report is opened for writing and held under an exclusive flock while the print
         // runs, then closed, which drops the lock. A failure to open or lock reports the case as
         // not arranged.
         const int writer = ::open(report.c_str(), O_WRONLY);
         if (writer < 0 || ::flock(writer, LOCK_EX) != 0) return false;
         const int status = print();
         ::close(writer);
         // close runs before the status is judged, so the lock is dropped either way.
         return status == 2;
       }},
      {"without read permission",
       [this](const std::string& report, const std::function<int()>& print) {
         // Root reads any file: the print then runs as a user the permission binds.
         const std::optional<UnprivilegedUser> user = PermissionBoundUser();
         // With no such user available, the case reports that it could not be arranged.
         if (!user) return false;
         // Others keep only execute on the directory, so the other user can reach the report by
         // its path but cannot list the directory; the report itself loses every permission.
         std::filesystem::permissions(dir_, std::filesystem::perms::owner_all | std::filesystem::perms::others_exec);
         std::filesystem::permissions(report, std::filesystem::perms::none);
         // The print runs in a child process as that user, and the child passes only on status 2.
         const ChildResult result =
             RunInChildAs(*user, [&] { return print() == 2 ? ChildResult::Passed : ChildResult::Failed; });
         // Owner read and write are restored so that the next case's WriteFile can rewrite the
         // report.
         std::filesystem::permissions(report, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
         return result == ChildResult::Passed;
       }},
  };
  // Each case writes a valid report first, so the failure comes from reading it, not from its
  // absence, which would give status 1.
  for (const UnreadableCase& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile("most.rpt", Header() + "wynik 42\r\n");
    Capture out, err;
    const bool arranged =
        c.arrange(PathOf("most.rpt"), [&] { return PrintReport(PathOf("most.vor"), out.get(), err.get(), FirstLoad); });
    // One flag covers both a wrong status and a setup that could not be made.
    EXPECT_TRUE(arranged) << "exit status other than 2, or the case could not be arranged";
    EXPECT_EQ(out.Text(), "");
    EXPECT_EQ(err.Text(), "RaportVOR: nie można odczytać pliku raportu: " + PathOf("most.rpt") + "\n");
  }
}

}  // namespace
