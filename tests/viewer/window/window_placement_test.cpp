// Who places the viewer's window, told from Qt's platform and the screens'
// names, and what the settings keep of its bounds then.
#include "viewer/window/window_placement.h"

#include <gtest/gtest.h>

#include <vector>

namespace vor::viewer {
namespace {

// One row: a Qt platform name, the screens' names, and the placement PlacementOn should give for
// them.
struct PlacementCase {
  const char* platform;
  QList<QString> screens;
  WindowPlacement expected;
};

TEST(WindowPlacement, FromPlatformAndScreens) {
  // Under xcb the screen names decide: names starting XWAYLAND expect placement by the desktop,
  // and others by the program. Wayland platforms expect ByDesktop whatever the names, and
  // offscreen expects ByProgram.
  const std::vector<PlacementCase> cases = {
      {"xcb", {"HDMI-1", "eDP-1"}, WindowPlacement::ByProgram},
      {"xcb", {"screen"}, WindowPlacement::ByProgram},  // Xvfb
      {"xcb", {"XWAYLAND0"}, WindowPlacement::ByDesktop},
      {"xcb", {"XWAYLAND0", "XWAYLAND1"}, WindowPlacement::ByDesktop},
      {"wayland", {"HDMI-1"}, WindowPlacement::ByDesktop},
      {"wayland-egl", {"eDP-1"}, WindowPlacement::ByDesktop},
      {"offscreen", {"offscreen"}, WindowPlacement::ByProgram},
  };
  for (const PlacementCase& c : cases) {
    // Labels a failure with its platform, since several rows share "xcb".
    SCOPED_TRACE(c.platform);
    EXPECT_EQ(PlacementOn(QString::fromLatin1(c.platform), c.screens), c.expected);
  }
}

TEST(WindowPlacement, BoundsToKeep) {
  const WindowBounds current{.left = 10, .top = 20, .width = 700, .height = 500};
  const WindowBounds stored{.left = 300, .top = 200, .width = 640, .height = 480};
  EXPECT_EQ(BoundsToKeep(current, stored, WindowPlacement::ByProgram), current);
  // With ByDesktop the stored position is kept and the current size taken, giving 300, 200, 700,
  // 500.
  EXPECT_EQ(BoundsToKeep(current, stored, WindowPlacement::ByDesktop),
            (WindowBounds{.left = 300, .top = 200, .width = 700, .height = 500}));
}

}  // namespace
}  // namespace vor::viewer
