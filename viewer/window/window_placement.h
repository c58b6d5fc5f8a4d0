#pragma once
// Who decides where a top-level window stands on this desktop.
#include <QList>
#include <QString>

#include "viewer/window/window_bounds.h"

namespace vor::viewer {

enum class WindowPlacement {
  ByProgram,  // X11: a window goes where the program puts it and reads where it is
  ByDesktop,  // Wayland: the compositor places windows and tells no program where
};

// `platform` is Qt's platform plugin ("xcb", "wayland", ...); `screenNames`
// the names of the screens, which Xwayland calls XWAYLAND0, XWAYLAND1, ...:
// windows of X11 programs there are placed by the Wayland compositor too.
WindowPlacement PlacementOn(const QString& platform, const QList<QString>& screenNames);

// The placement of the running application's desktop.
WindowPlacement PlacementOnThisDesktop();

// The bounds the settings keep of a window now at `current` whose file held
// `stored`: its size, and its corner where the program places windows. Where
// the desktop does, the corner the program reads is none the desktop shows,
// and the file keeps the one it holds.
WindowBounds BoundsToKeep(const WindowBounds& current, const WindowBounds& stored, WindowPlacement placement);

}  // namespace vor::viewer
