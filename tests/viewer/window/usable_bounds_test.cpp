// Stored window bounds against a desktop of screens: bounds whose frame lies
// wholly on a screen are kept as they are, the rest made usable on the screen
// that holds most of them.
#include "viewer/window/usable_bounds.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace vor::viewer {

void PrintTo(const WindowBounds& b, std::ostream* os) {
  *os << b.width << "x" << b.height << " at " << b.left << "," << b.top;
}

namespace {

struct BoundsCase {
  const char* name;
  WindowBounds stored;
  WindowBounds expected;
};

// A title bar of 24 pixels, borders of 2 and 3: the frame adds 4 x 27.
const QMargins kFrame(2, 24, 2, 3);
const QRect kPrimary(0, 0, 1280, 1024);
const QRect kRightOfIt(1280, 0, 1920, 1080);
const QRect kLeftOfIt(-1280, 0, 1280, 1024);

TEST(UsableWindowBounds, OnThreeScreens) {
  const QList<QRect> screens = {kPrimary, kRightOfIt, kLeftOfIt};
  const std::vector<BoundsCase> cases = {
      {"ordinary", {100, 100, 640, 480}, {100, 100, 640, 480}},
      {"design bounds", {202, 15, 744, 496}, {202, 15, 744, 496}},
      {"on the screen at the left", {-1000, 100, 640, 480}, {-1000, 100, 640, 480}},
      {"filling a screen with its frame", {0, 0, 1276, 997}, {0, 0, 1276, 997}},
      {"exactly the smallest", {10, 10, 320, 200}, {10, 10, 320, 200}},
      {"the frame one pixel beyond the right edge", {637, 100, 640, 480}, {636, 100, 640, 480}},
      {"the frame one pixel beyond the bottom edge", {100, 518, 640, 480}, {100, 517, 640, 480}},
      {"mostly on the primary screen, across to the right", {800, 50, 640, 480}, {636, 50, 640, 480}},
      {"mostly on the right screen", {1000, 50, 1000, 480}, {1280, 50, 1000, 480}},
      {"larger than the desktop, most of it on the right screen", {0, 0, 5000, 4000}, {1280, 0, 1916, 1053}},
      {"wider than its screen", {-1200, 100, 2000, 480}, {-1280, 100, 1276, 480}},
      {"zeros", {0, 0, 0, 0}, {0, 0, 320, 200}},
      {"negative sizes", {10, 20, -5, -7}, {10, 20, 320, 200}},
      {"too narrow", {10, 20, 319, 480}, {10, 20, 320, 480}},
      {"far below the screens", {640, 3000, 640, 480}, {636, 517, 640, 480}},
      {"above the screens, mostly on the right one", {1500, -100, 800, 600}, {1500, 0, 800, 600}},
      {"off every screen and larger than one", {-9000, -9000, 3000, 2000}, {0, 0, 1276, 997}},
      {"the largest numbers a file may hold", {INT_MAX, INT_MAX, INT_MAX, INT_MAX}, {0, 0, 1276, 997}},
      {"the smallest numbers a file may hold", {INT_MIN, INT_MIN, INT_MIN, INT_MIN}, {0, 0, 320, 200}},
  };
  for (const BoundsCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(UsableWindowBounds(c.stored, kFrame, screens), c.expected);
  }
}

TEST(UsableWindowBounds, OffEveryScreenGoesToThePrimaryOne) {
  // The primary screen is the first, wherever it stands.
  const QList<QRect> screens = {kRightOfIt, kPrimary};
  EXPECT_EQ(UsableWindowBounds({5000, 5000, 640, 480}, kFrame, screens), (WindowBounds{2556, 573, 640, 480}));
}

// Bounds kept at scale 1 on a 1366 x 768 screen, shown at scale 2: the
// screen's available area is then 683 x 352 device-independent pixels below
// a panel of 16, and the window is moved and cut to lie wholly on it.
TEST(UsableWindowBounds, ScaledScreen) {
  const QList<QRect> screens = {QRect(0, 16, 683, 352)};
  const std::vector<BoundsCase> cases = {
      {"design bounds", {202, 15, 744, 496}, {0, 16, 679, 325}},
      {"the settings' defaults", {0, 0, 640, 480}, {0, 16, 640, 325}},
      {"small enough, moved", {500, 200, 400, 250}, {279, 91, 400, 250}},
      {"fitting", {10, 20, 400, 250}, {10, 20, 400, 250}},
  };
  for (const BoundsCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(UsableWindowBounds(c.stored, kFrame, screens), c.expected);
  }
}

TEST(UsableWindowBounds, WithoutAFrame) {
  const QList<QRect> screens = {kPrimary};
  EXPECT_EQ(UsableWindowBounds({0, 0, 1280, 1024}, QMargins(), screens), (WindowBounds{0, 0, 1280, 1024}));
  EXPECT_EQ(UsableWindowBounds({1, 0, 1280, 1024}, QMargins(), screens), (WindowBounds{0, 0, 1280, 1024}));
}

}  // namespace
}  // namespace vor::viewer
