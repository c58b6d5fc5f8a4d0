// The run-wise decoder gives exactly what the plain Windows-1250 decoder gives, but
// for the NUL bytes, which it leaves out.
#include <gtest/gtest.h>

#include <random>

#include "viewer/report/report_text_decoder.h"
#include "viewer/settings/windows_1250.h"

namespace {

// "przed " is put in first, so the test checks that the decoder appends after existing text rather
// than overwriting it.
std::string Decoded(std::string_view bytes) {
  std::string utf8 = "przed ";
  vor::viewer::AppendDecodedReportText(utf8, bytes);
  return utf8;
}

// The reference drops NUL bytes first and then decodes with the plain decoder after the same
// prefix.
std::string PlainDecoded(std::string bytes) {
  std::erase(bytes, '\0');
  return "przed " + vor::viewer::Windows1250ToUtf8(bytes);
}

TEST(AppendDecodedReportText, EveryByteAsThePlainDecoder) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(Decoded(all), PlainDecoded(all));
  // The explicit length of 5 keeps the embedded NULs. NULs at the start, in the middle and at the
  // end all vanish.
  EXPECT_EQ(Decoded(std::string("a\0\0b\0", 5)), "przed ab");
}

TEST(AppendDecodedReportText, MixedRunsAsThePlainDecoder) {
  // The fixed seed repeats the same 2000 strings each run. share, from 0 to 3, sets the rough
  // fraction of high bytes per string, so the strings range from all-ASCII to mostly high bytes,
  // and lengths from 0 to 40 include empty strings.
  std::mt19937 random(1250);
  std::uniform_int_distribution<int> length(0, 40);
  std::uniform_int_distribution<int> highShare(0, 3);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int i = 0; i < 2000; ++i) {
    std::string bytes;
    const int share = highShare(random);
    for (int n = length(random); n > 0; --n) {
      const int b = byte(random);
      bytes += static_cast<char>(b % 4 < share ? b | 0x80 : b & 0x7F);
    }
    ASSERT_EQ(Decoded(bytes), PlainDecoded(bytes));
  }
}

}  // namespace
