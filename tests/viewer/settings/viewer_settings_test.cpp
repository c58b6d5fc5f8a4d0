/*
 * Tests reading and saving the viewer's settings file, which holds three CRLF lines: the font
 * name, then charset, height, size and style, then window width, height, left and top. The reading
 * tests cover how the parser copes with short, padded, hexadecimal and damaged files, and show
 * that a malformed number raises an IoError only after its line is read. The saving tests write
 * through the real file system and check that the old file stays whole whenever the new one cannot
 * be written, and that links planted next to it are never followed. The remaining tests choose
 * between the file beside the program and the one in the user configuration, depending on whether
 * the program folder is an install folder and can be written. Every SettingsFile test runs in a
 * fresh TempDir, with HOME and XDG_CONFIG_HOME pointing into it.
 */
#include "viewer/settings/viewer_settings.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"
#include "viewer/settings/font_size.h"
#include "viewer/settings/io_error.h"
#include "viewer/settings/settings_location.h"
#include "viewer/settings/task_names.h"
#include "viewer/settings/text_file.h"

namespace vor::viewer {
namespace {

using testing::ReadBytes;
using testing::ScopedEnv;
using testing::TempDir;
using testing::WriteBytes;

// What SaveViewerSettings writes for a default-constructed record. FontColor has no place in it,
// so a saved colour is not kept.
const std::string kDefaultFile = "Fixedsys\r\n238 -11 9 0\r\n640 480 0 0\r\n";

// The program directory is a scratch directory; the per-user configuration
// directory points into it too, so no test touches the user's own files.
class SettingsFile : public ::testing::Test {
 protected:
  // Every path the code under test builds from ExeDir therefore lands in the scratch directory.
  // Dir() ends in a separator, as ExeDir expects.
  void SetUp() override { state_.ExeDir = dir_.Dir(); }
  // The settings file beside the program, under the name the tests expect the code to use.
  std::string ParFile() const { return dir_ / "Raport.par"; }
  // Lists only the top level of the scratch directory. Exact comparisons against it show that a
  // save left no temporary file behind and created no home or config folder.
  std::vector<std::string> DirEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.Dir())) names.push_back(entry.path().filename());
    return names;
  }

  // Declaration order matters: dir_ must exist before home_ and config_ build their values from
  // it. Being destroyed in reverse order, the environment is restored before the directory goes.
  ViewerState state_;
  TempDir dir_;
  ScopedEnv home_{"HOME", dir_ / "home"};
  ScopedEnv config_{"XDG_CONFIG_HOME", dir_ / "config"};
};

// No file at all is not an error: the record keeps its constructor's values, which are the ones
// kDefaultFile spells out.
TEST_F(SettingsFile, WithoutAFileTheInitialValuesStay) {
  ReadViewerSettings(state_);
  EXPECT_EQ(state_.IoResult.Take(), IoOk);
  const ViewerSettingsRecord& s = state_.ViewerSettings;
  EXPECT_EQ(s.FontName, "Fixedsys");
  EXPECT_EQ(s.FontCharset, 238);
  EXPECT_EQ(s.FontColor, 0u);
  EXPECT_EQ(s.FontHeight, -11);
  EXPECT_EQ(s.FontSize, 9);
  EXPECT_EQ(s.FontStyle, 0);
  EXPECT_EQ(s.WindowWidth, 640);
  EXPECT_EQ(s.WindowHeight, 480);
  EXPECT_EQ(s.WindowLeft, 0);
  EXPECT_EQ(s.WindowTop, 0);
}

// The bytes must match exactly, CRLF endings included, and nothing may follow the third line.
TEST_F(SettingsFile, InitialValuesAreWrittenAsThreeLines) {
  SaveViewerSettings(state_);
  EXPECT_EQ(ReadBytes(ParFile()), kDefaultFile);
}

TEST_F(SettingsFile, AFileThatCannotBeOpenedChangesNothing) {
  // A directory at the file's path cannot be opened as a file. Reading then reports nothing and
  // leaves the whole record equal to a default-constructed one.
  std::filesystem::create_directory(ParFile());
  ReadViewerSettings(state_);
  EXPECT_EQ(state_.IoResult.Take(), IoOk);
  EXPECT_EQ(state_.ViewerSettings, ViewerSettingsRecord{});
}

// One file's contents and the fields expected after reading it. name doubles as the gtest case
// name through the lambda at the end of the instantiation.
struct LoadCase {
  const char* name;
  std::string file;
  std::string fontName;
  std::vector<std::int32_t> numbers;  // charset, height, size, style, width, height, left, top
  // Lets gtest print a failing case by its name instead of dumping its bytes.
  friend void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }
};

// Each parameter runs in its own scratch directory, set up by SettingsFile.
class SettingsLoad : public SettingsFile, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(SettingsLoad, ReadsTheFields) {
  WriteBytes(ParFile(), GetParam().file);
  ReadViewerSettings(state_);
  EXPECT_EQ(state_.IoResult.Take(), IoOk);
  const ViewerSettingsRecord& s = state_.ViewerSettings;
  EXPECT_EQ(s.FontName, GetParam().fontName);
  // Collected in the file's order, so a single comparison shows every misread field at once.
  const std::vector<std::int32_t> numbers = {s.FontCharset, s.FontHeight,   s.FontSize,   s.FontStyle,
                                             s.WindowWidth, s.WindowHeight, s.WindowLeft, s.WindowTop};
  EXPECT_EQ(numbers, GetParam().numbers);
  // The colour is never read from the file, whatever it holds.
  EXPECT_EQ(s.FontColor, 0u);
}

// The cases trace the parser. Once a file opens, every field is overwritten, and anything missing
// becomes zero or empty (OnlyTheFirstLine, EmptyFile). Each group of four numbers is gathered
// across lines until four are found, and the rest of the line holding the fourth is dropped. In
// ThreeNumbersOnLine2, 16 becomes the style, "600 10 20" is skipped and the window comes from "1 2
// 3 4". Charset and style keep their low byte: 494 is 256 + 238 and 259 is 256 + 3. The name's
// bytes are kept as they stand, with no conversion.
INSTANTIATE_TEST_SUITE_P(
    SettingsFile, SettingsLoad,
    ::testing::Values(
        LoadCase{"Written",
                 "Courier New\r\n238 -13 10 3\r\n800 600 -1280 -20\r\n",
                 "Courier New",
                 {238, -13, 10, 3, 800, 600, -1280, -20}},
        LoadCase{"LfOnly", "Terminal\n0 -12 9 1\n640 480 5 6\n", "Terminal", {0, -12, 9, 1, 640, 480, 5, 6}},
        LoadCase{"OnlyTheFirstLine", "Courier\r\n", "Courier", {0, 0, 0, 0, 0, 0, 0, 0}},
        LoadCase{"EmptyFile", "", "", {0, 0, 0, 0, 0, 0, 0, 0}},
        LoadCase{"EmptyName", "\r\n238 -11 9 0\r\n640 480 0 0\r\n", "", {238, -11, 9, 0, 640, 480, 0, 0}},
        LoadCase{
            "ThreeNumbersOnLine2", "F\r\n238 -11 9\r\n16 600 10 20\r\n1 2 3 4\r\n", "F", {238, -11, 9, 16, 1, 2, 3, 4}},
        LoadCase{
            "ThreeNumbersOnLine2ThenTheEnd", "F\r\n238 -11 9\r\n16 600 10 20\r\n", "F", {238, -11, 9, 16, 0, 0, 0, 0}},
        LoadCase{"ExtraNumbersAreIgnored",
                 "F\r\n238 -11 9 0 77 x\r\n640 480 0 0 99\r\n5 5 5 5\r\n",
                 "F",
                 {238, -11, 9, 0, 640, 480, 0, 0}},
        LoadCase{"NumbersOnLaterLines", "F\r\n\r\n238\r\n-11 9 0 1\r\n2 3 4 5\r\n", "F", {238, -11, 9, 0, 2, 3, 4, 5}},
        LoadCase{"OnlyTheLowByteOfCharsetAndStyle",
                 "F\r\n494 -11 9 259\r\n640 480 0 0\r\n",
                 "F",
                 {238, -11, 9, 3, 640, 480, 0, 0}},
        LoadCase{"HexadecimalNumbers", "F\r\n$EE -$b 0x9 0\r\n640 480 0 0\r\n", "F", {238, -11, 9, 0, 640, 480, 0, 0}},
        LoadCase{"Windows1250Name",
                 "Czcionka \xB3\xF3"
                 "d\xBF"
                 "ka\r\n238 -11 9 0\r\n640 480 0 0\r\n",
                 "Czcionka \xB3\xF3\x64\xBFka",
                 {238, -11, 9, 0, 640, 480, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// One damaged second line, the screen's dots per inch, and the height and size expected after
// holding.
struct FontSizeCase {
  const char* line2;  // charset, height, size, style
  int dotsPerInch;
  std::int32_t height;  // as held to the offered sizes
  std::int32_t size;
};

// A damaged file's font size, held to the 6 to 14 points the font dialog offers;
// an offered size leaves the record as it was read.
TEST_F(SettingsFile, TheFontIsHeldToTheOfferedSizes) {
  // Worked numbers at 96 dpi: a held 14 points gives a height of -round(14 * 96 / 72) = -19, and 6
  // points gives -8. At 72 dpi, 14 points gives -14. In "-400 0 0" the size is missing, so the 400
  // pixels stand for 300 points and are held to 14. In "-5 0 0" the 3.75 points are raised to 6. A
  // height and size that are both in range, or a size alone in range, come out as read.
  const std::vector<FontSizeCase> cases = {
      {"238 -400 300 0", 96, -19, 14},
      {"238 -1 1 0", 96, -8, 6},
      {"238 -2147483648 2147483647 255", 96, -19, 14},
      {"238 0 -2147483648 0", 96, -19, 14},  // a cell height in points
      {"238 -400 0 0", 96, -19, 14},         // without a size the height decides
      {"238 -5 0 0", 96, -8, 6},
      {"238 -19 0 0", 96, -19, 14},  // 14.25 points
      {"238 -400 300 0", 72, -14, 14},
      {"238 -15 11 3", 96, -15, 11},
      {"238 -400 9 0", 96, -400, 9},  // the size, set after the height, decides
      {"238 -8 0 0", 96, -8, 0},      // 6 points
      {"238 0 -10 0", 96, 0, -10},
      {"238 0 0 0", 96, 0, 0},  // the font keeps its size
  };
  // The same file name is rewritten for every case, and each read starts from the record left by
  // the one before. Every field is set again on each read, so no case depends on another.
  for (const FontSizeCase& c : cases) {
    SCOPED_TRACE(std::string(c.line2) + " at " + std::to_string(c.dotsPerInch) + " dpi");
    WriteBytes(ParFile(), "Courier\r\n" + std::string(c.line2) + "\r\n640 480 0 0\r\n");
    ReadViewerSettings(state_);
    const ViewerSettingsRecord read = state_.ViewerSettings;
    // Takes the record by value and returns the held copy, so read can still be compared
    // afterwards.
    const ViewerSettingsRecord held = WithFontSizeOffered(read, c.dotsPerInch);
    EXPECT_EQ(held.FontHeight, c.height);
    EXPECT_EQ(held.FontSize, c.size);
    // With the two font fields put back, the held copy must equal the record as read.
    ViewerSettingsRecord rest = held;
    rest.FontHeight = read.FontHeight;
    rest.FontSize = read.FontSize;
    EXPECT_EQ(rest, read);  // nothing else changes
  }
}

// Rounds to the nearest point, with 6.5 going up to 7, then holds the result to 6 through 14.
// Zero, negative values and NaN all give 6, and a huge value gives 14.
TEST(OfferedFontSize, RoundsAndHoldsToSixToFourteenPoints) {
  const std::pair<double, int> table[] = {{9, 9},  {6.5, 7},   {13.4, 13},  {5.9, 6},         {0, 6},
                                          {-3, 6}, {14.6, 14}, {1e300, 14}, {std::nan(""), 6}};
  for (const auto& [points, size] : table) EXPECT_EQ(OfferedFontSize(points), size) << points;
}

TEST_F(SettingsFile, AMalformedNumberRaisesAfterItsLineKeepingWhatWasRead) {
  WriteBytes(ParFile(), "Courier\r\n200 -1x 12 1\r\n800 600 5 6\r\n");
  try {
    ReadViewerSettings(state_);
    FAIL() << "no IoError raised";
  } catch (const IoError& e) {
    EXPECT_STREQ(e.what(), "Invalid numeric input");
  }
  EXPECT_EQ(state_.IoResult.Take(), IoOk);
  const ViewerSettingsRecord& s = state_.ViewerSettings;
  EXPECT_EQ(s.FontName, "Courier");
  EXPECT_EQ(s.FontCharset, 200);
  EXPECT_EQ(s.FontHeight, -1);  // the digits before the bad character
  EXPECT_EQ(s.FontSize, 12);    // the rest of the line is still read
  EXPECT_EQ(s.FontStyle, 1);
  EXPECT_EQ(s.WindowWidth, 640);  // the later lines are not
}

// A bad item with no digits at all reads as 0, and the numbers after it on the same line are still
// taken before the error is raised.
TEST_F(SettingsFile, AMalformedNumberOnTheLastLine) {
  WriteBytes(ParFile(), "Courier\r\n1 2 3 4\r\n800 abc 5 6\r\n");
  EXPECT_THROW(ReadViewerSettings(state_), IoError);
  const ViewerSettingsRecord& s = state_.ViewerSettings;
  EXPECT_EQ(s.WindowWidth, 800);
  EXPECT_EQ(s.WindowHeight, 0);
  EXPECT_EQ(s.WindowLeft, 5);
  EXPECT_EQ(s.WindowTop, 6);
}

TEST_F(SettingsFile, SavedValuesReadBackAndRepeatedSavesAreByteIdentical) {
  // -2147483647 - 1 spells the lowest 32-bit value, because 2147483648 alone does not fit in an
  // int. A style of 16 is passed through the file unchanged.
  state_.ViewerSettings = {.FontCharset = 0,
                           .FontColor = 0x00FF00,
                           .FontHeight = -16,
                           .FontName = "Lucida Console \xB9",
                           .FontSize = 12,
                           .FontStyle = 16,  // no style, and written back as it stands
                           .WindowWidth = 1024,
                           .WindowHeight = 768,
                           .WindowLeft = -1280,
                           .WindowTop = -2147483647 - 1};
  const ViewerSettingsRecord written = state_.ViewerSettings;
  // The first save writes the file directly beside the program; its exact bytes are checked next.
  SaveViewerSettings(state_);
  const std::string first = ReadBytes(ParFile());
  EXPECT_EQ(first, "Lucida Console \xB9\r\n0 -16 12 16\r\n1024 768 -1280 -2147483648\r\n");
  // Saving the same record again must give the same bytes, so nothing is appended or carried over
  // from the earlier file.
  SaveViewerSettings(state_);
  EXPECT_EQ(ReadBytes(ParFile()), first);
  EXPECT_EQ(DirEntries(), std::vector<std::string>{"Raport.par"});  // no temporary file left

  // The record is cleared first, so the values compared below can only have come from the file.
  state_.ViewerSettings = ViewerSettingsRecord{};
  ReadViewerSettings(state_);
  ViewerSettingsRecord expected = written;
  expected.FontColor = 0;  // never stored
  EXPECT_EQ(state_.ViewerSettings, expected);
}

// The old file is longer on every line and has a fourth one; the new file must contain nothing of
// it.
TEST_F(SettingsFile, SavingReplacesALongerOldFile) {
  WriteBytes(ParFile(), "An old and much longer font name\r\n1 2 3 4 5 6 7\r\n1 2 3 4\r\nmore\r\n");
  SaveViewerSettings(state_);
  EXPECT_EQ(ReadBytes(ParFile()), kDefaultFile);
}

// A soft resource limit for one scope; limits hold for root too.
class ScopedLimit {
 public:
  // Changes only the soft limit and keeps the hard one, so the destructor can raise the soft limit
  // back again.
  ScopedLimit(int resource, rlim_t soft) : resource_(resource) {
    ::getrlimit(resource_, &old_);
    rlimit limit = old_;
    limit.rlim_cur = soft;
    ::setrlimit(resource_, &limit);
  }
  ~ScopedLimit() { ::setrlimit(resource_, &old_); }
  ScopedLimit(const ScopedLimit&) = delete;
  ScopedLimit& operator=(const ScopedLimit&) = delete;

 private:
  int resource_;
  // Value-initialised, so old_ holds zeros rather than garbage until getrlimit fills it.
  rlimit old_{};
};

// The file limit that lets the process open exactly one more file: the save
// can open the old file but not create its temporary one.
rlim_t OneMoreFile() {
  // dup returns the lowest free descriptor number. Closing it again and allowing one above it lets
  // exactly that one number be opened. Example: with 0 to 4 in use, dup gives 5 and the limit
  // becomes 6, so only descriptor 5 can be opened.
  const int lowestFree = ::dup(0);
  ::close(lowestFree);
  return static_cast<rlim_t>(lowestFree) + 1;
}

// The save can open the old file but cannot create its temporary one. It must then raise nothing
// and report nothing, and it must leave the old bytes and no stray file.
TEST_F(SettingsFile, ASaveThatCannotCreateItsFileLeavesTheOldOneAndSaysNothing) {
  WriteBytes(ParFile(), "Courier\r\n1 2 3 4\r\n5 6 7 8\r\n");
  state_.ViewerSettings.FontName = "Terminal";
  {
    // Held in an inner block, so the limit is lifted before the checks below open files of their
    // own.
    ScopedLimit limit(RLIMIT_NOFILE, OneMoreFile());
    SaveViewerSettings(state_);
  }
  EXPECT_EQ(state_.IoResult.Take(), IoOk);
  EXPECT_EQ(ReadBytes(ParFile()), "Courier\r\n1 2 3 4\r\n5 6 7 8\r\n");
  EXPECT_EQ(DirEntries(), std::vector<std::string>{"Raport.par"});
}

// Links planted in the program's folder, pointing at a file the user may
// write, must never be written through.
class PlantedLinks : public SettingsFile {
 protected:
  // The base SetUp must run first, so that ExeDir is set before anything is planted. The victim
  // file lies outside the settings path, in a folder the save has no reason to touch.
  void SetUp() override {
    SettingsFile::SetUp();
    std::filesystem::create_directory(dir_ / "elsewhere");
    WriteBytes(Victim(), "precious\n");
  }
  std::string Victim() const { return dir_ / "elsewhere/precious"; }

  // The shared check: the save succeeds and reports nothing, and the victim's bytes are unchanged.
  // ParFile must end up a regular file in its own right, which symlink_status tests without
  // following a link; its bytes are the defaults with the new name.
  void ExpectSavedAsAPlainFile() {
    state_.ViewerSettings.FontName = "Terminal";
    SaveViewerSettings(state_);
    EXPECT_EQ(state_.IoResult.Take(), IoOk);
    EXPECT_EQ(ReadBytes(Victim()), "precious\n");
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(ParFile())));
    EXPECT_EQ(ReadBytes(ParFile()), "Terminal\r\n238 -11 9 0\r\n640 480 0 0\r\n");
  }
};

// A link is planted under the temporary name for the current process id and for each of the next
// 299, so a temporary name built from the process id finds a link in its way.
TEST_F(PlantedLinks, AtTheTemporaryNamesOfTheNextProcessIds) {
  for (int pid = ::getpid(); pid < ::getpid() + 300; ++pid)
    std::filesystem::create_symlink(Victim(), ParFile() + "." + std::to_string(pid) + ".tmp");
  ExpectSavedAsAPlainFile();
}

// A link at the settings file's own name must be replaced by a plain file, and the file it points
// to must not be written.
TEST_F(PlantedLinks, TheSettingsFileItselfIsReplacedAndItsTargetLeftAlone) {
  std::filesystem::create_symlink(Victim(), ParFile());
  ExpectSavedAsAPlainFile();
}

// The link points at a name that does not exist yet; writing through it would create that file in
// the other folder.
TEST_F(PlantedLinks, ADanglingLinkAtTheSettingsFileCreatesNothingElsewhere) {
  std::filesystem::create_symlink(dir_ / "elsewhere/new", ParFile());
  ExpectSavedAsAPlainFile();
  EXPECT_FALSE(std::filesystem::exists(dir_ / "elsewhere/new"));
}

// A TextFile held open for reading stands for another program using the file. While it is open,
// the save must leave the old bytes in place and still report IoOk.
TEST_F(SettingsFile, ASettingsFileInUseIsNotReplaced) {
  WriteBytes(ParFile(), "Courier\r\n1 2 3 4\r\n5 6 7 8\r\n");
  TextFile otherProgram(state_.IoResult);
  otherProgram.OpenForReading(ParFile());
  ASSERT_TRUE(otherProgram.IsOpen());
  SaveViewerSettings(state_);
  EXPECT_EQ(state_.IoResult.Take(), IoOk);
  EXPECT_EQ(ReadBytes(ParFile()), "Courier\r\n1 2 3 4\r\n5 6 7 8\r\n");
}

TEST_F(SettingsFile, AFailedWriteRaisesAndKeepsTheOldFileWhole) {
  const std::string old = "Courier\r\n1 2 3 4\r\n5 6 7 8\r\n";
  WriteBytes(ParFile(), old);
  // A 100-character name makes the file longer than the 64-byte limit below, so the write must
  // fail part way through.
  state_.ViewerSettings.FontName = std::string(100, 'n');
  std::optional<std::int32_t> raised;
  std::string path;
  {
    // Writes beyond the limit fail the way they do on a full disk.
    ::signal(SIGXFSZ, SIG_IGN);
    // SIGXFSZ is ignored just above, so a write past the limit fails with EFBIG instead of ending
    // the test process.
    ScopedLimit limit(RLIMIT_FSIZE, 64);
    try {
      SaveViewerSettings(state_);
    } catch (const IoError& e) {
      raised = e.Code();
      path = e.Path();
    }
  }
  // The limit was lifted when the inner block ended, so the file reads below work normally.
  ASSERT_TRUE(raised.has_value()) << "no IoError raised";
  EXPECT_EQ(*raised, kIoErrnoBase + EFBIG);
  EXPECT_EQ(path, ParFile());  // the message can name the file
  // WriteFailureMessage turns the error code and the path into the text the user sees, and that
  // text names the file.
  EXPECT_EQ(WriteFailureMessage(*raised, path), "Plik przekroczyłby dozwolony rozmiar: " + ParFile());
  EXPECT_EQ(ReadBytes(ParFile()), old);
  EXPECT_EQ(DirEntries(), std::vector<std::string>{"Raport.par"});  // the temporary file is gone
}

// No directory can exist under a regular file, so the program folder is unwritable and the write
// goes to XDG_CONFIG_HOME. dir_ / "config" is never created by the test, so the save must make
// RaportVOR and its parents itself. The read afterwards must then find that same file.
TEST_F(SettingsFile, AnUnwritableProgramDirectoryUsesTheUserConfiguration) {
  WriteBytes(dir_ / "file", "");
  state_.ExeDir = dir_ / "file/";  // no directory can be written under a regular file, not even by root
  EXPECT_EQ(ViewerSettingsFiles(state_).write, dir_ / "config/RaportVOR/Raport.par");
  state_.ViewerSettings.WindowLeft = 33;
  SaveViewerSettings(state_);
  EXPECT_EQ(ReadBytes(dir_ / "config/RaportVOR/Raport.par"), "Fixedsys\r\n238 -11 9 0\r\n640 480 33 0\r\n");
  state_.ViewerSettings = ViewerSettingsRecord{};
  ReadViewerSettings(state_);
  EXPECT_EQ(state_.ViewerSettings.WindowLeft, 33);
}

// A program folder that does not exist cannot be written either.
TEST_F(SettingsFile, WithoutXdgConfigHomeTheConfigFolderOfHome) {
  state_.ExeDir = dir_ / "missing/";
  // An empty optional unsets the variable. A relative XDG_CONFIG_HOME counts as unset, so both
  // cases fall back to HOME/.config.
  for (const std::optional<std::string>& xdg : {std::optional<std::string>{}, std::optional<std::string>{"relative"}}) {
    ScopedEnv unset("XDG_CONFIG_HOME", xdg);
    EXPECT_EQ(ViewerSettingsFiles(state_).write, dir_ / "home/.config/RaportVOR/Raport.par");
  }
}

// One arrangement of the install folder and the two files, with the file expected to be read and
// the one expected to be written.
struct PlaceCase {
  const char* name;
  bool installed;  // the program's folder is the one an install puts it in
  bool besideProgram;
  bool userFile;
  const char* read;  // "beside" or "user"
  const char* write;
};

// Which file is read and which written, for a writable program folder.
TEST_F(SettingsFile, ThePlacesOfTheSettingsFile) {
  // Traced from the table: a portable copy reads and writes beside itself, even when a user file
  // exists. An installed copy writes only the user file. It reads the user file when there is one,
  // falls back to a shipped file beside the program, and otherwise reads the user path as well.
  const std::vector<PlaceCase> cases = {
      {"portable copy", false, true, true, "beside", "beside"},
      {"portable copy without a file", false, false, false, "beside", "beside"},
      {"installed, no file yet", true, false, false, "user", "user"},
      {"installed with a file shipped beside it", true, true, false, "beside", "user"},
      {"installed, saved once", true, true, true, "user", "user"},
  };
  const std::string beside = ParFile();
  const std::string user = dir_ / "config/RaportVOR/Raport.par";
  std::filesystem::create_directories(dir_ / "config/RaportVOR");
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(beside);
    std::filesystem::remove(user);
    if (c.besideProgram) WriteBytes(beside, kDefaultFile);
    if (c.userFile) WriteBytes(user, kDefaultFile);
    // The second argument of ViewerSettingsFiles lists the install folders. An unrelated folder
    // stands for the case where the program folder is not one of them.
    const std::vector<std::string> installed = {c.installed ? dir_.Dir() : "/usr/local/bin"};
    const SettingsFilePlaces places = ViewerSettingsFiles(state_, installed);
    EXPECT_EQ(places.read, std::string(c.read) == "beside" ? beside : user);
    EXPECT_EQ(places.write, std::string(c.write) == "beside" ? beside : user);
  }
}

TEST_F(SettingsFile, TheInstallFolderIsRecognisedHoweverItIsSpelled) {
  // A second name for the scratch directory, reached through a directory link.
  std::filesystem::create_directory_symlink(dir_.Dir(), dir_ / "link");
  for (const std::string& spelling :
       {dir_.Dir(), dir_.Dir().substr(0, dir_.Dir().size() - 1), dir_ / "link", dir_ / "link/./"}) {
    SCOPED_TRACE(spelling);
    // Each spelling must be taken as the same folder, so the comparison must resolve links, "."
    // segments and a missing or extra trailing separator.
    EXPECT_EQ(ViewerSettingsFiles(state_, {spelling}).write, dir_ / "config/RaportVOR/Raport.par");
  }
}

// A directory at the file's name cannot be read as a file. The read then goes to the user path,
// even though no user file exists yet.
TEST_F(SettingsFile, AFileBesideTheProgramThatCannotBeReadIsPassedOver) {
  std::filesystem::create_directory(ParFile());  // not a file
  EXPECT_EQ(ViewerSettingsFiles(state_, {dir_.Dir()}).read, dir_ / "config/RaportVOR/Raport.par");
}

TEST_F(SettingsFile, AReadOnlyProgramFolderIsReadButNeverWritten) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write into any directory";
  // A separate folder is needed: the user configuration could not be created inside the program
  // folder once that folder is read-only.
  TempDir user;
  ScopedEnv userConfig("XDG_CONFIG_HOME", user / "config");
  const std::string shipped = "Courier\r\n238 -13 10 0\r\n700 500 30 40\r\n";
  WriteBytes(ParFile(), shipped);
  // With only read and search rights on the folder, nothing in it can be created, removed or
  // renamed.
  std::filesystem::permissions(dir_.Dir(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  ReadViewerSettings(state_);
  EXPECT_EQ(state_.ViewerSettings.FontName, "Courier");  // the file beside the program
  state_.ViewerSettings.WindowLeft = 33;
  SaveViewerSettings(state_);
  EXPECT_EQ(state_.IoResult.Take(), IoOk);
  EXPECT_EQ(ReadBytes(user / "config/RaportVOR/Raport.par"), "Courier\r\n238 -13 10 0\r\n700 500 33 40\r\n");
  state_.ViewerSettings = ViewerSettingsRecord{};
  ReadViewerSettings(state_);
  EXPECT_EQ(state_.ViewerSettings.WindowLeft, 33);  // from now on the user's own file
  // Write permission is given back before the shipped file is checked, so the TempDir can remove
  // its contents afterwards.
  std::filesystem::permissions(dir_.Dir(), std::filesystem::perms::owner_all);
  EXPECT_EQ(ReadBytes(ParFile()), shipped);
}

// Both the program folder and the configuration root lie under a regular file, so there is no
// place to write to. The save must then do nothing and report nothing.
TEST_F(SettingsFile, NowhereToSaveIsNotAnError) {
  WriteBytes(dir_ / "file", "");
  state_.ExeDir = dir_ / "file/";
  ScopedEnv xdg("XDG_CONFIG_HOME", dir_ / "file");
  SaveViewerSettings(state_);
  EXPECT_EQ(state_.IoResult.Take(), IoOk);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "file/RaportVOR"));
}

// Runs with its own state and no fixture. XDG_CONFIG_HOME is redirected, so any look at the user
// configuration stays in the scratch directory. ExeDir must be the folder of the running test
// binary, with a trailing separator.
TEST(LoadViewerSettings, FindsTheProgramDirectoryFirst) {
  ViewerState state;
  TempDir dir;
  ScopedEnv config("XDG_CONFIG_HOME", dir / "config");
  LoadViewerSettings(state);
  EXPECT_EQ(state.ExeDir, std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/");
}

}  // namespace
}  // namespace vor::viewer
