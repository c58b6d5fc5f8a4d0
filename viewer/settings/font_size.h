#pragma once
// The report font's sizes: the points the font dialog offers, and a settings
// record's font held to them, so that a damaged settings file can neither blow
// the report up to a few giant letters nor shrink it out of sight.
#include <optional>

#include "viewer/settings/viewer_settings_record.h"

namespace vor::viewer {

inline constexpr int kSmallestFontSize = 6;  // points
inline constexpr int kLargestFontSize = 14;

// `points` rounded and held to the offered sizes.
int OfferedFontSize(double points);

// The size in points the record's font comes out at on a screen of
// `dotsPerInch`, as the window applies it: FontSize when it is set (a negative
// one is a cell height in points), else FontHeight in pixels; nothing when
// neither is set (the font keeps its size).
std::optional<double> RecordFontPoints(const ViewerSettingsRecord& settings, int dotsPerInch);

// The record with its font held to the offered sizes: a font that would come
// out smaller or larger gets the nearest offered size and the height of that
// size; any other record comes back unchanged.
ViewerSettingsRecord WithFontSizeOffered(ViewerSettingsRecord settings, int dotsPerInch);

}  // namespace vor::viewer
