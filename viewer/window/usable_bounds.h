#pragma once
// Stored window bounds that would hide the window (a damaged or foreign
// settings file, a screen that is gone) made usable again.
#include <QList>
#include <QRect>

#include "viewer/window/window_bounds.h"

namespace vor::viewer {

// The smallest window the viewer accepts from its settings: room for the
// menu bar and a few lines of the report.
inline constexpr int kSmallestUsableWidth = 320;
inline constexpr int kSmallestUsableHeight = 200;

// `stored` are outer bounds as the settings file keeps them (any values);
// `screens` the screens' available areas, the primary one first; `titleHeight`
// the height of the frame's title bar. Bounds at least the smallest usable
// size whose title bar lies on a screen are returned as they are. Others get
// at least that size and are moved onto the screen that holds most of them
// (the primary screen when none does), no larger than that screen.
OuterBounds UsableWindowBounds(const OuterBounds& stored, const QList<QRect>& screens, int titleHeight);

}  // namespace vor::viewer
