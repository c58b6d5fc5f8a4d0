/*
 * Reads a locale's short time pattern into a RegionalTimeFormat and writes the report banner with
 * it. TimeFormatOf finds the first hour letter, the length of its run, any a/A marker and the
 * literal text before the minutes. FormatBannerTime then writes hours, minutes and seconds with
 * that separator and marker; seconds are added even when the pattern has none. ReportBanner builds
 * the three lines, and ReportBannerText joins them with LF.
 */
#include "viewer/report/report_banner.h"

#include <QString>

namespace vor::viewer {
namespace {

std::string Utf8(const QString& text) { return text.toUtf8().toStdString(); }

bool IsMarkerLetter(QChar c) { return c == u'a' || c == u'A'; }
bool IsHourLetter(QChar c) { return c == u'h' || c == u'H'; }

// The literal text of a Qt time pattern from `from` up to the next minutes field,
// with quotes removed ("''" is a quote).
QString LiteralBeforeMinutes(const QString& pattern, qsizetype from) {
  QString literal;
  bool quoted = false;
  for (qsizetype i = from; i < pattern.size(); ++i) {
    const QChar c = pattern[i];
    if (c == u'\'') {
      if (i + 1 < pattern.size() && pattern[i + 1] == u'\'') {
        literal += c;
        ++i;
      } else {
        quoted = !quoted;
      }
      continue;
    }
    // An 'm' inside quotes is kept as text; for "h:mm" read from index 1 the result is ":".
    if (!quoted && c == u'm') return literal;
    literal += c;
  }
  return literal;
}

// Only right for 0 to 99, which covers hours, minutes and seconds.
std::string TwoDigits(int value) { return {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)}; }

}  // namespace

RegionalTimeFormat TimeFormatOf(const QLocale& locale) {
  const QString pattern = locale.timeFormat(QLocale::ShortFormat);
  RegionalTimeFormat format;
  format.amMarker = Utf8(locale.amText());
  format.pmMarker = Utf8(locale.pmText());

  qsizetype hour = 0;
  while (hour < pattern.size() && !IsHourLetter(pattern[hour])) ++hour;
  // With no hour letter the defaults stay, and only the markers are filled in.
  if (hour == pattern.size()) return format;
  qsizetype hourEnd = hour;
  while (hourEnd < pattern.size() && pattern[hourEnd] == pattern[hour]) ++hourEnd;
  // "h" gives no leading zero; "hh" or "HH" gives one.
  format.hourLeadingZero = hourEnd - hour >= 2;

  const qsizetype marker = [&] {
    for (qsizetype i = 0; i < pattern.size(); ++i) {
      if (IsMarkerLetter(pattern[i])) return i;
    }
    return qsizetype{-1};
  }();
  format.twelveHour = marker >= 0;
  format.markerFirst = marker >= 0 && marker < hour;

  const QString separator = LiteralBeforeMinutes(pattern, hourEnd);
  // A pattern such as "HH" with nothing after the hour keeps the default ":".
  if (!separator.isEmpty()) format.separator = Utf8(separator);
  return format;
}

std::string FormatBannerTime(const QTime& time, const RegionalTimeFormat& format) {
  int hours = time.hour();
  // Both 0 and 12 become 12, and 13 becomes 1; for example, 00:30 becomes "12:30:00" with the am
  // marker.
  if (format.twelveHour) hours = hours % 12 == 0 ? 12 : hours % 12;
  std::string text = format.hourLeadingZero || hours >= 10 ? TwoDigits(hours) : std::to_string(hours);
  text += format.separator + TwoDigits(time.minute()) + format.separator + TwoDigits(time.second());
  if (!format.twelveHour) return text;
  // The marker is chosen from the 24-hour value, because hours has already been converted.
  const std::string& marker = time.hour() < 12 ? format.amMarker : format.pmMarker;
  return format.markerFirst ? marker + " " + text : text + " " + marker;
}

std::array<std::string, kReportBannerLines> ReportBanner(const std::string& taskName, const QDateTime& loadedAt,
                                                         const QLocale& locale) {
  const std::string date = Utf8(locale.toString(loadedAt.date(), QLocale::ShortFormat));
  const std::string time = FormatBannerTime(loadedAt.time(), TimeFormatOf(locale));
  return {"MIRT/VOR - wersja 1.1    Raport wykonania zadania: " + taskName, "Data : " + date + "        Czas : " + time,
          std::string(70, '=')};
}

std::string ReportBannerText(const std::string& taskName, const QDateTime& loadedAt, const QLocale& locale) {
  std::string text;
  for (const std::string& line : ReportBanner(taskName, loadedAt, locale)) {
    text += line;
    text += '\n';
  }
  return text;
}

}  // namespace vor::viewer
