/*
 * Decides whether the program or the desktop places top-level windows, from Qt's platform name and
 * the screens' names, and so which corner the settings keep: the one read from the window or the
 * one the file held.
 */
#include "viewer/window/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace vor::viewer {

WindowPlacement PlacementOn(const QString& platform, const QList<QString>& screenNames) {
  if (platform.startsWith(QStringLiteral("wayland"))) return WindowPlacement::ByDesktop;
  // One XWAYLAND screen is enough; with no screens at all the program places windows.
  const bool xwayland = std::any_of(screenNames.begin(), screenNames.end(),
                                    [](const QString& name) { return name.startsWith(QStringLiteral("XWAYLAND")); });
  return xwayland ? WindowPlacement::ByDesktop : WindowPlacement::ByProgram;
}

WindowPlacement PlacementOnThisDesktop() {
  QList<QString> names;
  for (const QScreen* screen : QGuiApplication::screens()) names << screen->name();
  return PlacementOn(QGuiApplication::platformName(), names);
}

WindowBounds BoundsToKeep(const WindowBounds& current, const WindowBounds& stored, WindowPlacement placement) {
  // Where the program places windows, the bounds read from the window are kept whole.
  if (placement == WindowPlacement::ByProgram) return current;
  return {.left = stored.left, .top = stored.top, .width = current.width, .height = current.height};
}

}  // namespace vor::viewer
