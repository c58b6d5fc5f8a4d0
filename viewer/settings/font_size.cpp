/*
 * Keeps the report font inside the sizes the dialog offers. RecordFontPoints turns the record's
 * FontSize, or its FontHeight in pixels, into points. WithFontSizeOffered leaves a record alone
 * when those points already lie within 6 to 14. Otherwise it rewrites both fields to the nearest
 * offered size, using OfferedFontSize to round and clamp.
 */
#include "viewer/settings/font_size.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace vor::viewer {
namespace {

constexpr double kPointsPerInch = 72.0;

double Magnitude(std::int32_t value) { return std::abs(static_cast<double>(value)); }

}  // namespace

int OfferedFontSize(double points) {
  if (!(points >= kSmallestFontSize)) return kSmallestFontSize;  // a NaN too
  if (points >= kLargestFontSize) return kLargestFontSize;
  // std::lround rounds halves away from zero, so 9.5 points becomes 10.
  return static_cast<int>(std::lround(points));
}

std::optional<double> RecordFontPoints(const ViewerSettingsRecord& settings, int dotsPerInch) {
  if (settings.FontSize != 0) return Magnitude(settings.FontSize);
  // The sign is dropped; for example, a FontHeight of -16 at 96 dots per inch gives 16 * 72 / 96 =
  // 12 points.
  if (settings.FontHeight != 0 && dotsPerInch > 0) return Magnitude(settings.FontHeight) * kPointsPerInch / dotsPerInch;
  return std::nullopt;
}

ViewerSettingsRecord WithFontSizeOffered(ViewerSettingsRecord settings, int dotsPerInch) {
  const std::optional<double> points = RecordFontPoints(settings, dotsPerInch);
  if (!points || (*points >= kSmallestFontSize && *points <= kLargestFontSize)) return settings;
  settings.FontSize = OfferedFontSize(*points);
  // The height is stored negative. Example: a FontSize of 40 is held to 14, and at 96 dpi 14 * 96
  // / 72 = 18.67 rounds to a FontHeight of -19.
  settings.FontHeight = -static_cast<std::int32_t>(std::lround(settings.FontSize * dotsPerInch / kPointsPerInch));
  return settings;
}

}  // namespace vor::viewer
