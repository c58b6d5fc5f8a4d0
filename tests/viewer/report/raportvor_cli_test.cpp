// RaportVOR's command line and its headless --print path.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "apps/print_report.h"
#include "apps/raportvor_command_line.h"
#include "tests/support/report_fixture.h"
#include "tests/support/unprivileged_child.h"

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

struct CommandCase {
  std::vector<std::string> arguments;
  Action action;
  std::optional<std::string> task;
  std::string problem;
};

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
  for (const CommandCase& c : cases) {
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
  Capture() : file_(std::tmpfile(), &std::fclose) {}
  std::FILE* get() const { return file_.get(); }
  std::string Text() const {
    std::fflush(file_.get());
    std::rewind(file_.get());
    std::string text;
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, file_.get())) text.append(buffer, n);
    return text;
  }

 private:
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_;
};

using PrintReportTest = ReportDirectory;

TEST_F(PrintReportTest, ShownReportGoesToOutputAsUtf8Lines) {
  WriteFile("most.rpt", Header() + "VOR> REAL> 3.5\r\nwynik \xB9\r\n\r\n");
  Capture out, err;
  EXPECT_EQ(PrintReport(PathOf("most.vor"), out.get(), err.get(), FirstLoad), 0);
  const std::string text = out.Text();
  EXPECT_TRUE(text.starts_with("MIRT/VOR - wersja 1.1    Raport wykonania zadania: most.vor\n")) << text;
  EXPECT_TRUE(text.ends_with("\n" + std::string(70, '=') + "\n3.5\nwynik \xC4\x85\n")) << text;
  EXPECT_EQ(err.Text(), "");
}

TEST_F(PrintReportTest, NoReportFileIsStatusOneNamingTheReport) {
  Capture out, err;
  EXPECT_EQ(PrintReport(PathOf("brak.vor"), out.get(), err.get(), FirstLoad), 1);
  EXPECT_EQ(out.Text(), "");
  EXPECT_EQ(err.Text(), "RaportVOR: brak pliku raportu: " + PathOf("brak.rpt") + "\n");
}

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

// A report that exists but cannot be opened: status 2, the message naming it, and
// nothing of the banner on the output.
struct UnreadableCase {
  const char* name;
  // Runs the print while the report cannot be read; false when that could not be arranged.
  std::function<bool(const std::string& report, const std::function<int()>& print)> arrange;
};

TEST_F(PrintReportTest, AnUnreadableReportIsStatusTwoWithNothingPrinted) {
  const std::vector<UnreadableCase> cases = {
      {"held open by a program writing it",
       [](const std::string& report, const std::function<int()>& print) {
         const int writer = ::open(report.c_str(), O_WRONLY);
         if (writer < 0 || ::flock(writer, LOCK_EX) != 0) return false;
         const int status = print();
         ::close(writer);
         return status == 2;
       }},
      {"without read permission",
       [this](const std::string& report, const std::function<int()>& print) {
         // Root reads any file: the print then runs as a user the permission binds.
         const std::optional<UnprivilegedUser> user = PermissionBoundUser();
         if (!user) return false;
         std::filesystem::permissions(dir_, std::filesystem::perms::owner_all | std::filesystem::perms::others_exec);
         std::filesystem::permissions(report, std::filesystem::perms::none);
         const ChildResult result =
             RunInChildAs(*user, [&] { return print() == 2 ? ChildResult::Passed : ChildResult::Failed; });
         std::filesystem::permissions(report, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
         return result == ChildResult::Passed;
       }},
  };
  for (const UnreadableCase& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile("most.rpt", Header() + "wynik 42\r\n");
    Capture out, err;
    const bool arranged =
        c.arrange(PathOf("most.rpt"), [&] { return PrintReport(PathOf("most.vor"), out.get(), err.get(), FirstLoad); });
    EXPECT_TRUE(arranged) << "exit status other than 2, or the case could not be arranged";
    EXPECT_EQ(out.Text(), "");
    EXPECT_EQ(err.Text(), "RaportVOR: nie można odczytać pliku raportu: " + PathOf("most.rpt") + "\n");
  }
}

}  // namespace
