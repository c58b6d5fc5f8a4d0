// The body read in pieces on two threads gives the lines, and the failure, of one reader
// reading it from start to end, wherever the pieces and the reads are cut.
#include "viewer/report/report_body_pieces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "viewer/report/report_body_reader.h"
#include "viewer/report/report_loader.h"

namespace vor::viewer_test {
namespace {

using vor::viewer::BodyPieceSizes;
using vor::viewer::ReadBodyInPieces;
using vor::viewer::ReportBodyReader;
using vor::viewer::ReportBytes;
using vor::viewer::ReportOutput;
using vor::viewer::ShownLineSink;
using namespace std::string_literals;

constexpr std::uint64_t kNoFailure = std::numeric_limits<std::uint64_t>::max();
constexpr std::int32_t kFailure = 1005;

// A file in memory whose reads fail from `failAt` on: a read before it stops short there.
class MemoryBytes final : public ReportBytes {
 public:
  explicit MemoryBytes(std::string bytes, std::uint64_t failAt = kNoFailure)
      : bytes_(std::move(bytes)), failAt_(failAt) {}

  Read ReadAt(std::uint64_t offset, std::span<char> into) override {
    if (offset >= failAt_) return {0, kFailure};
    const std::uint64_t stop = std::min<std::uint64_t>({failAt_, bytes_.size(), offset + into.size()});
    if (offset >= stop) return {};
    std::memcpy(into.data(), bytes_.data() + offset, stop - offset);
    return {static_cast<std::size_t>(stop - offset), 0};
  }

 private:
  std::string bytes_;
  std::uint64_t failAt_;
};

class Collected final : public ReportOutput {
 public:
  std::string text;
  int batches = 0;
  void Clear() override { text.clear(); }
  void AppendLines(std::string_view lines) override {
    EXPECT_FALSE(lines.empty()) << "no empty batch: the first one lets the banner out";
    EXPECT_TRUE(lines.ends_with('\n'));
    text += lines;
    ++batches;
  }
};

class StringSink final : public ShownLineSink {
 public:
  std::string text;
  char* LineRoom(std::size_t bytes) override {
    room_.resize(bytes);
    return room_.data();
  }
  void EndLine(std::size_t length, std::uint64_t /*rawStart*/, const vor::viewer::LineMarks& /*marks*/) override {
    text.append(room_.data() + done_, length);
    done_ += length;
  }
  void NextRoom() { done_ = 0; }

 private:
  std::string room_;
  std::size_t done_ = 0;
};

// One reader from the start: every byte before the failure, then the end of the data.
std::string OneReader(std::string_view body, std::uint64_t failAt) {
  StringSink sink;
  ReportBodyReader reader(sink);
  if (reader.Feed(body.substr(0, static_cast<std::size_t>(std::min<std::uint64_t>(failAt, body.size()))))) {
    sink.NextRoom();
    reader.Finish();
  }
  return sink.text;
}

const std::string kMarker = std::string(vor::viewer::ReportEndMarkers[0]);

// Bodies whose lines, end markers and 1A bytes fall on and around the cuts of small pieces.
std::vector<std::string> Bodies() {
  std::vector<std::string> bodies = {
      "",
      "a",
      "\n",
      "ab\ncd",
      "wynik 1\r\nwynik 2\r\nwynik 3\r\n",
      "x\n" + kMarker + "\npo znaczniku\n",
      "xxxxxxx\n" + kMarker + " dalej\nnie\n",
      "1\n2\n3\n\x1A"s + "4\n5\n",
      "1\n2\n3\n4\n5\n6\n7\n8\n9\n\x1A",
      "krotki\n" + std::string(300, 'd') + "\nkoniec bez LF",
      "\r\r\n\r\nVOR> REAL> 3.5\r\n\xDA\xC4\xC4\xBF\r\n \xB3 \xB9 \xB3 \r\nPodaj WIERSZ\r\nUwaga!!\r\n",
      std::string(64, '\n'),
      "a\x1A\nb\n",
      std::string(500, 'z') + "\x1A" + std::string(100, 'q') + "\n",
      "abc\n" + std::string(40, '\0') + "\n\xB9\xE6\n" + kMarker,
  };
  // Random bodies of the bytes that matter, lines short and long.
  std::mt19937 random(1250);
  const std::string alphabet = "ab >!<WK\r\r\n\n\n\n\xDA\xC4\xBF\xC0\xD9\xB3\xB9\0"s;
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  for (int i = 0; i < 12; ++i) {
    std::string body;
    for (int j = 0; j < 400; ++j) {
      if (random() % 97 == 0) body += kMarker.substr(0, 30 + random() % 14);  // most are cut short
      body += alphabet[pick(random)];
    }
    if (i % 3 == 0) body.insert(random() % body.size(), "\x1A");
    bodies.push_back(body);
  }
  return bodies;
}

TEST(ReadBodyInPieces, TheLinesOfOneReaderWhereverTheCutsFall) {
  const std::vector<std::size_t> pieceSizes = {1, 2, 3, 5, 8, 13, 64, 1000, 0};
  const std::vector<std::size_t> blockSizes = {1, 3, 7, 64, 1024 * 1024};
  for (const std::string& body : Bodies()) {
    const std::string expected = OneReader(body, kNoFailure);
    for (const std::size_t pieceBytes : pieceSizes) {
      for (const std::size_t blockBytes : blockSizes) {
        SCOPED_TRACE(testing::Message() << "body " << testing::PrintToString(body) << ", pieces of " << pieceBytes
                                        << ", reads of " << blockBytes);
        // The body after a header, as in a file.
        const std::string header = "naglowek\n";
        MemoryBytes bytes(header + body);
        Collected output;
        EXPECT_EQ(ReadBodyInPieces(bytes, header.size(), header.size() + body.size(), output,
                                   {.pieceBytes = pieceBytes, .blockBytes = blockBytes}),
                  0);
        ASSERT_EQ(output.text, expected);
      }
    }
  }
}

// A failed read ends the body there, as for one reader: its lines before, the
// unfinished one included, then nothing.
TEST(ReadBodyInPieces, AFailedReadEndsTheBodyAsForOneReader) {
  const std::string body = "wynik 1\r\n" + std::string(40, 'd') + "\nab\n\ncd\n" + kMarker + "\nnie\n";
  for (std::uint64_t failAt = 0; failAt <= body.size(); ++failAt) {
    const std::string expected = OneReader(body, failAt);
    // Up to the marker's LF the marker line is unfinished when the read fails.
    const bool failureRead = failAt < body.size() && failAt <= body.find(kMarker) + kMarker.size();
    for (const std::size_t pieceBytes : {1, 4, 9, 1000}) {
      for (const std::size_t blockBytes : {1, 5, 64}) {
        SCOPED_TRACE(testing::Message() << "failing at " << failAt << ", pieces of " << pieceBytes << ", reads of "
                                        << blockBytes);
        MemoryBytes bytes(body, failAt);
        Collected output;
        const std::int32_t error =
            ReadBodyInPieces(bytes, 0, body.size(), output, {.pieceBytes = pieceBytes, .blockBytes = blockBytes});
        EXPECT_EQ(error, failureRead ? kFailure : 0);
        ASSERT_EQ(output.text, expected);
      }
    }
  }
}

// A file that got shorter after it was measured: the data ends where it now ends.
TEST(ReadBodyInPieces, AShorterFileEndsTheData) {
  const std::string body = "1\n2\n3\n4\n5\n6\nbez LF";
  for (std::size_t now = 0; now <= body.size(); ++now) {
    SCOPED_TRACE(now);
    MemoryBytes bytes(body.substr(0, now));
    Collected output;
    EXPECT_EQ(ReadBodyInPieces(bytes, 0, body.size() + 10, output, {.pieceBytes = 3, .blockBytes = 2}), 0);
    EXPECT_EQ(output.text, OneReader(body.substr(0, now), kNoFailure));
  }
}

}  // namespace
}  // namespace vor::viewer_test
