// RaportVOR run as a program: what a command line makes it print and return.
// No display is offered, so a command line that opened a window would only
// say that it has no display; none of these may get that far. The window's
// own start is run in a child process on Qt's offscreen platform.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QStringList>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "viewer/window/raport_program.h"

namespace {

// Where the child running the window writes what Qt made of its command line;
// -1 in the test itself, which makes no application object.
int observationFd = -1;

// Once the application object is made: a line telling what Qt took from the
// command line, then the window's event loop ends.
void ObserveTheApplication() {
  if (observationFd < 0) return;
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [] {
        const QString seen = QStringLiteral("arguments %1; platform %2; %3\n")
                                 .arg(QCoreApplication::arguments().join(u' '), QGuiApplication::platformName(),
                                      QGuiApplication::isRightToLeft() ? "right to left" : "left to right");
        const QByteArray bytes = seen.toUtf8();
        if (::write(observationFd, bytes.data(), static_cast<std::size_t>(bytes.size())) < 0) ::_exit(126);
        QCoreApplication::exit(0);
      },
      Qt::QueuedConnection);
}
Q_COREAPP_STARTUP_FUNCTION(ObserveTheApplication)

namespace fs = std::filesystem;

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs RaportVOR with `arguments` in `folder`, without any display.
Outcome Run(const std::vector<std::string>& arguments, const fs::path& folder) {
  const fs::path out = folder / ".out", err = folder / ".err";
  const pid_t child = ::fork();
  if (child == 0) {
    if (::chdir(folder.c_str()) != 0 || !std::freopen(out.c_str(), "w", stdout) ||
        !std::freopen(err.c_str(), "w", stderr))
      ::_exit(127);
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    ::unsetenv("QT_QPA_PLATFORM");
    std::vector<char*> argv{const_cast<char*>(RAPORTVOR_PROGRAM)};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::execv(RAPORTVOR_PROGRAM, argv.data());
    ::_exit(127);
  }
  int wait = 0;
  ::waitpid(child, &wait, 0);
  Outcome outcome{WIFEXITED(wait) ? WEXITSTATUS(wait) : -1, ReadAll(out), ReadAll(err)};
  fs::remove(out);
  fs::remove(err);
  return outcome;
}

class RaportVorProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "raportvor-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }

  void WriteReport(const std::string& name) {
    std::ofstream file(folder_ / name, std::ios::binary);
    for (int i = 1; i <= 14; ++i) file << "naglowek\r\n";
    file << "wynik 42\r\n";
  }
  Outcome Run(const std::vector<std::string>& arguments) { return ::Run(arguments, folder_); }

  fs::path folder_;
};

const std::string kUsage = "Użycie: RaportVOR";
const std::string kNoDisplay = "RaportVOR: brak ekranu (zmienne DISPLAY i WAYLAND_DISPLAY nie są ustawione)";

struct RefusedCase {
  std::vector<std::string> arguments;
  std::string refused;
};

TEST_F(RaportVorProgram, UnknownOptionsAreRefusedWithTheUsage) {
  const std::vector<RefusedCase> cases = {
      {{"--bogus"}, "--bogus"}, {{"-x", "most.vor"}, "-x"}, {{"--print", "-x.vor"}, "-x.vor"}};
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.refused);
    const Outcome outcome = Run(c.arguments);
    EXPECT_EQ(outcome.status, 64);
    EXPECT_EQ(outcome.out, "");
    EXPECT_TRUE(outcome.err.starts_with("RaportVOR: nieznana opcja „" + c.refused + "”\n" + kUsage)) << outcome.err;
  }
}

TEST_F(RaportVorProgram, PrintWithoutATaskIsRefused) {
  const Outcome outcome = Run({"--print"});
  EXPECT_EQ(outcome.status, 64);
  EXPECT_TRUE(outcome.err.starts_with("RaportVOR: po --print brak ścieżki zadania\n" + kUsage)) << outcome.err;
}

TEST_F(RaportVorProgram, ShortHelpIsHelp) {
  const Outcome shortHelp = Run({"-h"});
  EXPECT_EQ(shortHelp.status, 0);
  EXPECT_TRUE(shortHelp.out.starts_with(kUsage)) << shortHelp.out;
  EXPECT_EQ(shortHelp.err, "");
  EXPECT_EQ(Run({"--help"}).out, shortHelp.out);
}

TEST_F(RaportVorProgram, AMissingReportIsNamedInPolish) {
  const Outcome outcome = Run({"--print", "brak.vor"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(outcome.err, "RaportVOR: brak pliku raportu: " + (fs::canonical(folder_) / "brak.rpt").string() + "\n");
}

// Arguments after the task are ignored: Qt must not take them as its options,
// while its environment variables still count.
TEST_F(RaportVorProgram, QtActsOnNoArgumentAfterTheTask) {
  WriteReport("most.rpt");
  const std::vector<std::vector<std::string>> cases = {
      {"most.vor", "-reverse"},
      {"most.vor", "-platform", "minimal"},
      {"most.vor", "-reverse", "-platform", "minimal", "-style", "windows"},
  };
  for (const std::vector<std::string>& arguments : cases) {
    std::vector<std::string> commandLine = {"RaportVOR"};
    commandLine.insert(commandLine.end(), arguments.begin(), arguments.end());
    SCOPED_TRACE(testing::PrintToString(commandLine));
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(pipeFds[0]);
      observationFd = pipeFds[1];
      if (::chdir(folder_.c_str()) != 0) ::_exit(127);
      ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
      ::setenv("HOME", folder_.c_str(), 1);
      ::setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
      ::setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
      std::vector<char*> argv;
      for (std::string& argument : commandLine) argv.push_back(argument.data());
      argv.push_back(nullptr);
      ::_exit(vor::viewer::RunRaportWindow(static_cast<int>(commandLine.size()), argv.data(), "most.vor"));
    }
    ::close(pipeFds[1]);
    std::string seen;
    char buffer[512];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
      seen.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeFds[0]);
    int wait = 0;
    ::waitpid(child, &wait, 0);
    EXPECT_TRUE(WIFEXITED(wait) && WEXITSTATUS(wait) == 0) << "wait status " << wait;
    EXPECT_EQ(seen, "arguments RaportVOR; platform offscreen; left to right\n");
  }
}

TEST_F(RaportVorProgram, ATaskBeginningWithADashGoesAfterTheEndOfOptions) {
  WriteReport("-zadanie.rpt");
  const Outcome printed = Run({"--print", "--", "-zadanie.vor"});
  EXPECT_EQ(printed.status, 0) << printed.err;
  EXPECT_TRUE(printed.out.ends_with("\nwynik 42\n")) << printed.out;

  const Outcome window = Run({"--", "-zadanie.vor"});  // a window, which needs a display
  EXPECT_EQ(window.status, 1);
  EXPECT_TRUE(window.err.starts_with(kNoDisplay)) << window.err;
}

}  // namespace
