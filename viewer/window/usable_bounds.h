#pragma once
// Stored window bounds that would hide the window or part of it (a damaged or
// foreign settings file, a screen that is gone or smaller, a larger scale)
// made usable again.
#include <QList>
#include <QMargins>
#include <QRect>

#include "viewer/window/window_bounds.h"

namespace vor::viewer {

// The smallest window the viewer accepts from its settings: room for the
// menu bar and a few lines of the report.
inline constexpr int kSmallestUsableWidth = 320;
inline constexpr int kSmallestUsableHeight = 200;

// `stored` are bounds as the settings file keeps them (any values); `frame`
// the desktop's frame around the client area; `screens` the screens'
// available areas, the primary one first. Bounds at least the smallest usable
// size whose frame lies wholly on one screen are returned as they are. Others
// get at least that size and are moved (as little as may be) onto the screen
// that holds most of them (the primary screen when none does), and cut to
// that screen when larger.
WindowBounds UsableWindowBounds(const WindowBounds& stored, const QMargins& frame, const QList<QRect>& screens);

}  // namespace vor::viewer
