// The banner's texts and its date and time in several regions' formats; the moment
// is always given, never read from the clock.
#include <gtest/gtest.h>

#include "viewer/report/report_banner.h"

namespace {

using vor::viewer::FormatBannerTime;
using vor::viewer::ReportBanner;
using vor::viewer::TimeFormatOf;

// The day, month, hour, minute and second are single-digit, so each format shows whether it pads
// them, e.g. 5.03 against 05/03.
const QDateTime kMorning(QDate(2024, 3, 5), QTime(9, 5, 7));

// The banner holds three lines: title, date and time, and a rule.
TEST(ReportBanner, FixedTextsAroundNameDateAndTime) {
  const auto banner = ReportBanner("most.vor", kMorning, QLocale("pl_PL"));
  EXPECT_EQ(banner[0], "MIRT/VOR - wersja 1.1    Raport wykonania zadania: most.vor");
  // 51 fixed characters plus the 8 of "most.vor", so the name is neither padded nor cut.
  EXPECT_EQ(banner[0].size(), 51u + 8u);
  EXPECT_EQ(banner[1], "Data : 5.03.2024        Czas : 09:05:07");
  EXPECT_EQ(banner[2], std::string(70, '='));
}

// The name's bytes come out unchanged, with no re-encoding.
TEST(ReportBanner, TaskNameBytesPassThrough) {
  const auto banner = ReportBanner("zadanie \xC5\x82\x61\x64.vor", kMorning, QLocale("pl_PL"));
  EXPECT_EQ(banner[0], "MIRT/VOR - wersja 1.1    Raport wykonania zadania: zadanie \xC5\x82\x61\x64.vor");
}

// en_US puts the month first with a two-digit year and a 12-hour time; en_GB puts the day first
// with a four-digit year. The labels and spacing stay the same in both.
TEST(ReportBanner, DateFirstInTheRegionsShortFormat) {
  EXPECT_EQ(ReportBanner("t", kMorning, QLocale("en_US"))[1], "Data : 3/5/24        Czas : 9:05:07 AM");
  EXPECT_EQ(ReportBanner("t", kMorning, QLocale("en_GB"))[1], "Data : 05/03/2024        Czas : 09:05:07");
}

struct TimeCase {
  const char* locale;
  QTime time;
  const char* text;
};

class BannerTime : public testing::TestWithParam<TimeCase> {};

// The format is read from the locale by TimeFormatOf, so each case checks both the reading and the
// formatting.
TEST_P(BannerTime, FollowsTheRegion) {
  const TimeCase& c = GetParam();
  EXPECT_EQ(FormatBannerTime(c.time, TimeFormatOf(QLocale(c.locale))), c.text);
}

INSTANTIATE_TEST_SUITE_P(Regions, BannerTime,
                         testing::Values(TimeCase{"pl_PL", QTime(0, 0, 0), "00:00:00"},
                                         TimeCase{"pl_PL", QTime(23, 59, 59), "23:59:59"},
                                         // 24 hours without a leading zero.
                                         TimeCase{"fa_IR", QTime(9, 5, 7), "9:05:07"},
                                         // 12 hours: midnight and noon are 12, the marker follows.
                                         TimeCase{"en_US", QTime(0, 0, 1), "12:00:01 AM"},
                                         TimeCase{"en_US", QTime(10, 0, 0), "10:00:00 AM"},
                                         TimeCase{"en_US", QTime(12, 30, 0), "12:30:00 PM"},
                                         TimeCase{"en_US", QTime(23, 59, 59), "11:59:59 PM"},
                                         // The marker before the time.
                                         TimeCase{"ko_KR", QTime(14, 5, 7), "\xEC\x98\xA4\xED\x9B\x84 2:05:07"}));

// fr_CA's separator sits in quotes in the locale's format; the quote marks are stripped, and the
// hours are 24-hour.
TEST(TimeFormatOf, TakesTheSeparatorOutOfQuotes) {
  const auto format = TimeFormatOf(QLocale("fr_CA"));
  EXPECT_EQ(format.separator, " h ");
  EXPECT_FALSE(format.twelveHour);
}

}  // namespace
