/*
 * Tests TextFile, a buffered reader and writer of lines and integers that records each failure in
 * a shared IoErrorRecord. Reading takes LF as the line end, drops every CR, ends the data at the
 * first 1A byte and sees only the bytes present at the open. ReadLine leaves the line end for
 * SkipLine, while NextLine does both. Writing ends lines with CR LF and replaces the old content.
 * A file open for writing blocks every other open and readers block writers; a read or write in
 * the wrong mode records a not-open code.
 */
#include "viewer/settings/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/temp_dir.h"
#include "viewer/settings/io_error.h"

namespace vor::viewer {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// Reads every line as the report loader does: text, then skip, until the end test.
std::vector<std::string> ReadAllLines(IoErrorRecord& io, const std::string& path) {
  // ReadLine stops in front of the line end, so the loop must call SkipLine each time, or it would
  // keep getting an empty line.
  TextFile file(io);
  file.OpenForReading(path);
  std::vector<std::string> lines;
  while (!file.AtEnd()) {
    lines.push_back(file.ReadLine());
    file.SkipLine();
  }
  file.Close();
  return lines;
}

// The same through NextLine, which reads the text and consumes the line end at once.
std::vector<std::string> NextLines(IoErrorRecord& io, const std::string& path) {
  TextFile file(io);
  file.OpenForReading(path);
  std::vector<std::string> lines;
  // The spare string starts with text, so the test checks that none of it leaks into the returned
  // lines.
  std::string spare = "left over";
  while (!file.AtEnd()) lines.emplace_back(file.NextLine(spare));
  file.Close();
  return lines;
}

// What the lines of `bytes` are, worked out byte by byte: LF ends a line, every CR
// is dropped, 1A ends the data, and bytes after the last LF make a last line.
std::vector<std::string> ModelLines(std::string_view bytes) {
  // Everything from the first 1A byte on is cut before scanning. find gives npos when there is no
  // such byte, and substr then keeps the whole view.
  bytes = bytes.substr(0, bytes.find('\x1A'));
  std::vector<std::string> lines;
  std::string line;
  // open records whether bytes follow the last LF, so a lone trailing CR still makes a line:
  // "one\r" gives "one".
  bool open = false;
  for (const char c : bytes) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
      open = false;
      continue;
    }
    open = true;
    if (c != '\r') line += c;
  }
  if (open) lines.push_back(line);
  return lines;
}

struct LineCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;
  friend void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }
};

class LineEnds : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineEnds, GiveTheLinesText) {
  IoErrorRecord io;
  TempDir dir;
  WriteBytes(dir / "f.txt", GetParam().bytes);
  EXPECT_EQ(ReadAllLines(io, dir / "f.txt"), GetParam().lines);
  EXPECT_EQ(io.Take(), IoOk);
}

TEST_P(LineEnds, NextLineGivesTheSameText) {
  IoErrorRecord io;
  TempDir dir;
  WriteBytes(dir / "f.txt", GetParam().bytes);
  EXPECT_EQ(NextLines(io, dir / "f.txt"), GetParam().lines);
  EXPECT_EQ(io.Take(), IoOk);
}

using namespace std::string_literals;

// Each row is read both ways. For example, "\r\n\na\n\n" holds four LFs and so four lines; the
// last line is empty and ends at the final LF, with no fifth line after it.
INSTANTIATE_TEST_SUITE_P(
    TextFile, LineEnds,
    ::testing::Values(LineCase{"Lf", "one\ntwo\n", {"one", "two"}}, LineCase{"CrLf", "one\r\ntwo\r\n", {"one", "two"}},
                      LineCase{"NoFinalLineEnd", "one\r\ntwo", {"one", "two"}},
                      LineCase{"CrInsideIsDropped", "o\rne\r\r\n", {"one"}},
                      LineCase{"LoneCrAtTheEnd", "one\r", {"one"}},
                      LineCase{"BlankLines", "\r\n\na\n\n", {"", "", "a", ""}}, LineCase{"EmptyFile", "", {}},
                      LineCase{"EofByteAfterLineEnd", "one\r\n\x1A", {"one"}},
                      LineCase{"EofByteAfterText", "one\x1A", {"one"}},
                      LineCase{"EofByteEndsDataWhereverItStands", "one\r\ntw\x1Ao\r\nthree\r\n", {"one", "tw"}},
                      LineCase{"EofByteFirst",
                               "\x1A"
                               "one\r\n",
                               {}},
                      LineCase{"BytesPassUnchanged", "\xB9\xE6\x00\x7F\xFF\r\n"s, {"\xB9\xE6\x00\x7F\xFF"s}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextFile, LinesLongerThanTheBufferComeWhole) {
  IoErrorRecord io;
  // Lines cross the read buffer's boundaries, with CR LF split between two reads.
  const std::string first(256 * 1024 - 1, 'x');
  const std::string second(700 * 1024, 'y');
  TempDir dir;
  // The lone CR between the y's and "z" is dropped, so they join into one line, and everything
  // after the 1A byte goes unread.
  WriteBytes(dir / "f.txt", first + "\r\n" + second + "\r" + "z\r\n" + "last" + "\x1A" + "more\r\n");
  EXPECT_EQ(ReadAllLines(io, dir / "f.txt"), (std::vector<std::string>{first, second + "z", "last"}));
}

// A report the solver is still writing: reading takes the file as it stood at the
// open, so it ends however fast the file grows.
TEST(TextFile, BytesAppendedAfterTheOpenAreNotRead) {
  IoErrorRecord io;
  TempDir dir;
  WriteBytes(dir / "f.txt", "one\r\ntwo");
  TextFile file(io);
  file.OpenForReading(dir / "f.txt");
  {
    std::ofstream more(dir / "f.txt", std::ios::binary | std::ios::app);
    more << "\r\nthree\r\n";
  }
  EXPECT_EQ(file.ReadLine(), "one");
  file.SkipLine();
  EXPECT_EQ(file.ReadLine(), "two");
  // AtEnd is already true after "two", although the file on disk now holds more.
  EXPECT_TRUE(file.AtEnd());
  EXPECT_TRUE(file.Close());
  EXPECT_EQ(io.Take(), IoOk);
}

TEST(TextFile, LinesAroundTheBufferEndAsTheModelSays) {
  IoErrorRecord io;
  // Each tail is placed so that every one of its bytes in turn is the last byte of the
  // first buffer: a CR LF split between two reads, an inner CR, 1A, a line that spans
  // whole buffers.
  const std::vector<std::string> tails = {"ab\r\ncd\r\n",
                                          "a\rb\r\n\r\nc",
                                          "\r\r\n\n\rx\r",
                                          "ab\x1A"
                                          "cd\r\n",
                                          "a\r\n\x1A",
                                          "\r\n" + std::string(kTextFileBufferSize + 5, 'y') + "\r\nz\r\n",
                                          "a\r" + std::string(2 * kTextFileBufferSize, 'w') + "\rb\n"};
  const std::string head = "first\r\n";
  TempDir dir;
  for (const std::string& tail : tails) {
    for (std::size_t shift = 1; shift <= std::min<std::size_t>(tail.size(), 12); ++shift) {
      // Head and filler take kTextFileBufferSize - shift bytes, so the tail's byte at index shift
      // - 1 lands on the last position of the first buffer. Shifts stop at 12, so long tails are
      // tried only with their first twelve bytes at the edge.
      const std::string bytes = head + std::string(kTextFileBufferSize - head.size() - shift, 'x') + tail;
      SCOPED_TRACE(::testing::Message() << "tail " << tail.substr(0, 12) << ", shift " << shift);
      WriteBytes(dir / "f.txt", bytes);
      // Every shift is checked against the same byte rules in ModelLines, not against a
      // hand-written list.
      const std::vector<std::string> expected = ModelLines(bytes);
      EXPECT_EQ(NextLines(io, dir / "f.txt"), expected);
      EXPECT_EQ(ReadAllLines(io, dir / "f.txt"), expected);
    }
  }
  EXPECT_EQ(io.Take(), IoOk);
}

TEST(TextFile, NextLineOnAFileWhoseOpenFailed) {
  IoErrorRecord io;
  TempDir dir;
  TextFile file(io);
  file.OpenForReading(dir / "missing.txt");
  EXPECT_EQ(io.Take(), IoFileNotFound);
  std::string spare = "left over";
  // NextLine gives an empty string and records not-open-for-input; the earlier not-found was
  // already cleared by Take.
  EXPECT_EQ(file.NextLine(spare), "");
  EXPECT_EQ(io.Take(), IoFileNotOpenForInput);
}

TEST(TextFile, ReadLineStopsBeforeTheLineEnd) {
  IoErrorRecord io;
  TempDir dir;
  WriteBytes(dir / "f.txt", "ab\r\ncd");
  TextFile file(io);
  file.OpenForReading(dir / "f.txt");
  EXPECT_EQ(file.ReadLine(), "ab");
  EXPECT_EQ(file.ReadLine(), "");  // still in front of the line end
  EXPECT_FALSE(file.AtEnd());
  file.SkipLine();
  EXPECT_EQ(file.ReadLine(), "cd");
  EXPECT_TRUE(file.AtEnd());
  // At the end ReadLine gives an empty string and SkipLine does nothing, with nothing recorded.
  EXPECT_EQ(file.ReadLine(), "");
  file.SkipLine();
  EXPECT_TRUE(file.Close());
  EXPECT_EQ(io.Take(), IoOk);
}

TEST(TextFile, OperationsOnAFileWhoseOpenFailed) {
  IoErrorRecord io;
  TempDir dir;
  TextFile file(io);
  file.OpenForReading(dir / "missing.txt");
  EXPECT_EQ(io.Take(), IoFileNotFound);

  EXPECT_EQ(file.ReadLine(), "");
  EXPECT_EQ(io.Take(), IoFileNotOpenForInput);
  EXPECT_EQ(file.ReadInteger(), 0);
  EXPECT_EQ(io.Take(), IoFileNotOpenForInput);
  // AtEnd is true for a file that never opened, so read loops like ReadAllLines stop at once.
  EXPECT_TRUE(file.AtEnd());

  file.ReadLine();
  file.SkipLine();
  // Close reports the failure both by returning false and by recording a code.
  EXPECT_FALSE(file.Close());
  EXPECT_EQ(io.Take(), IoFileNotOpen);  // the last failure wins
}

TEST(TextFile, ReadsAndWritesNeedTheirOwnMode) {
  IoErrorRecord io;
  TempDir dir;
  TextFile file(io);
  file.WriteText("x");
  EXPECT_EQ(io.Take(), IoFileNotOpenForOutput);

  file.OpenForWriting(dir / "f.txt");
  file.ReadLine();
  EXPECT_EQ(io.Take(), IoFileNotOpenForInput);
  file.Close();

  file.OpenForReading(dir / "f.txt");
  file.WriteInteger(1);
  EXPECT_EQ(io.Take(), IoFileNotOpenForOutput);
  file.Close();
  EXPECT_EQ(io.Take(), IoOk);
}

struct OpenFailure {
  const char* name;
  std::string path;  // relative to the scratch directory, which holds "file" and "dir"
  std::int32_t code;
  friend void PrintTo(const OpenFailure& c, std::ostream* os) { *os << c.name; }
};

class FailedOpen : public ::testing::TestWithParam<OpenFailure> {};

TEST_P(FailedOpen, RecordsTheCause) {
  IoErrorRecord io;
  TempDir dir;
  WriteBytes(dir / "file", "x\r\n");
  ASSERT_EQ(::mkdir((dir / "dir").c_str(), 0700), 0);
  for (const bool writing : {false, true}) {
    SCOPED_TRACE(writing ? "writing" : "reading");
    TextFile file(io);
    // An empty path stays empty instead of being joined to the scratch folder.
    const std::string path = GetParam().path.empty() ? std::string() : dir / GetParam().path;
    writing ? file.OpenForWriting(path) : file.OpenForReading(path);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(io.Take(), GetParam().code);
  }
  // No failed open of either mode changed "file".
  EXPECT_EQ(ReadBytes(dir / "file"), "x\r\n");
}

// A path that runs through a regular file and a name with an embedded NUL both count as invalid
// names. The folder itself is refused as access denied, and reading and writing give the same
// code.
INSTANTIATE_TEST_SUITE_P(TextFile, FailedOpen,
                         ::testing::Values(OpenFailure{"MissingDirectory", "nothing/f.txt", IoFileNotFound},
                                           OpenFailure{"EmptyName", "", IoFileNotFound},
                                           OpenFailure{"Directory", "dir", IoAccessDenied},
                                           OpenFailure{"UnderARegularFile", "file/f.txt", IoInvalidFileName},
                                           OpenFailure{"NulInName", std::string("fi\0le", 5), IoInvalidFileName}),
                         [](const auto& info) { return std::string(info.param.name); });

// While the writer holds the file, a second open of either kind records access denied.
TEST(TextFile, AFileOpenForWritingCannotBeOpenedAgain) {
  IoErrorRecord io;
  TempDir dir;
  WriteBytes(dir / "f.txt", "old\r\n");
  TextFile writer(io);
  writer.OpenForWriting(dir / "f.txt");
  ASSERT_EQ(io.Take(), IoOk);

  TextFile other(io);
  other.OpenForReading(dir / "f.txt");
  EXPECT_EQ(io.Take(), IoAccessDenied);
  other.OpenForWriting(dir / "f.txt");
  EXPECT_EQ(io.Take(), IoAccessDenied);
}

TEST(TextFile, ReadersShareButKeepWritersOut) {
  IoErrorRecord io;
  TempDir dir;
  WriteBytes(dir / "f.txt", "old\r\n");
  TextFile reader(io);
  reader.OpenForReading(dir / "f.txt");
  TextFile secondReader(io);
  secondReader.OpenForReading(dir / "f.txt");
  ASSERT_EQ(io.Take(), IoOk);

  TextFile writer(io);
  writer.OpenForWriting(dir / "f.txt");
  EXPECT_EQ(io.Take(), IoAccessDenied);
  EXPECT_EQ(ReadBytes(dir / "f.txt"), "old\r\n");  // a refused writer empties nothing
  // The first reader can still read after the refused writer.
  EXPECT_EQ(reader.ReadLine(), "old");
}

TEST(TextFile, WritesTextIntegersBlanksAndCrLf) {
  IoErrorRecord io;
  TempDir dir;
  WriteBytes(dir / "f.txt", "a much longer old content that must go\r\n");
  TextFile file(io);
  file.OpenForWriting(dir / "f.txt");
  file.WriteText("Courier New");
  file.EndLine();
  // Integers are written in plain decimal, both int32 limits included, and WriteBlank adds one
  // space after each.
  for (const std::int64_t n : {-11LL, 0LL, 7LL, 2147483647LL, -2147483648LL}) {
    file.WriteInteger(n);
    file.WriteBlank();
  }
  file.EndLine();
  file.EndLine();
  EXPECT_TRUE(file.Close());
  EXPECT_EQ(io.Take(), IoOk);
  // The old, longer content is gone, so opening for writing replaces it; each EndLine writes CR
  // LF.
  EXPECT_EQ(ReadBytes(dir / "f.txt"), "Courier New\r\n-11 0 7 2147483647 -2147483648 \r\n\r\n");
}

TEST(TextFile, WritesMoreThanTheBufferHolds) {
  IoErrorRecord io;
  TempDir dir;
  const std::string line(300 * 1024, 'q');
  TextFile file(io);
  file.OpenForWriting(dir / "f.txt");
  for (int i = 0; i < 3; ++i) {
    file.WriteText(line);
    file.EndLine();
  }
  EXPECT_TRUE(file.Close());
  // Three 300 KiB lines pass through the write buffer and come back whole.
  EXPECT_EQ(ReadAllLines(io, dir / "f.txt"), (std::vector<std::string>{line, line, line}));
}

TEST(TextFile, ReadInteger) {
  IoErrorRecord io;
  TempDir dir;
  // Numbers may stand on later lines; the token after "x" is read on.
  WriteBytes(dir / "f.txt", "  12\t-7\r\n\r\n $1F 0x10 +3\r\n12x 5\r\n");
  TextFile file(io);
  file.OpenForReading(dir / "f.txt");
  for (const std::int32_t expected : {12, -7, 31, 16, 3}) EXPECT_EQ(file.ReadInteger(), expected);
  EXPECT_EQ(io.Take(), IoOk);
  // "12x" stops at the x: the call gives 12 and records invalid numeric input. The good read of 5
  // after it does not clear that record.
  EXPECT_EQ(file.ReadInteger(), 12);
  EXPECT_EQ(file.ReadInteger(), 5);
  EXPECT_EQ(io.Take(), IoInvalidNumericInput);
  EXPECT_EQ(file.ReadInteger(), 0);  // at the end: 0, nothing recorded
  EXPECT_EQ(io.Take(), IoOk);
}

TEST(TextFile, ReadIntegerTakesAtMost32BytesAndLeavesTheNextByte) {
  IoErrorRecord io;
  TempDir dir;
  WriteBytes(dir / "f.txt", std::string(40, '1') + "\r\n" + "5\r\nafter\r\n");
  TextFile file(io);
  file.OpenForReading(dir / "f.txt");
  // A token takes at most 32 bytes. Of the 40 ones, the first ten make 1111111111 and the eleventh
  // would pass the int32 limit, so the call returns that value and records the error.
  EXPECT_EQ(file.ReadInteger(), 1111111111);  // the eleventh digit would overflow
  EXPECT_EQ(io.Take(), IoInvalidNumericInput);
  // 40 = 32 + 8, so the remaining eight ones form the next token.
  EXPECT_EQ(file.ReadInteger(), 11111111);  // the other eight
  EXPECT_EQ(file.ReadInteger(), 5);
  EXPECT_EQ(file.ReadLine(), "");  // the CR LF after "5" was left unread
  file.SkipLine();
  EXPECT_EQ(file.ReadLine(), "after");
  EXPECT_EQ(io.Take(), IoOk);
}

TEST(TextFile, ReadIntegerStopsAtTheEofByte) {
  IoErrorRecord io;
  TempDir dir;
  WriteBytes(dir / "f.txt", "7 \x1A 8\r\n");
  TextFile file(io);
  file.OpenForReading(dir / "f.txt");
  EXPECT_EQ(file.ReadInteger(), 7);
  // The 1A byte ends the data, so the 8 behind it is never read and the call gives 0 with nothing
  // recorded.
  EXPECT_EQ(file.ReadInteger(), 0);
  EXPECT_TRUE(file.AtEnd());
  EXPECT_EQ(io.Take(), IoOk);
}

}  // namespace
}  // namespace vor::viewer
