// Stored window bounds against a desktop of screens: usable ones are kept as
// they are, the rest made usable on the screen that holds most of them.
#include "viewer/window/usable_bounds.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace vor::viewer {

void PrintTo(const OuterBounds& b, std::ostream* os) {
  *os << b.width << "x" << b.height << " at " << b.left << "," << b.top;
}

namespace {

struct BoundsCase {
  const char* name;
  OuterBounds stored;
  OuterBounds expected;
};

constexpr int kTitleHeight = 24;
const QRect kPrimary(0, 0, 1280, 1024);
const QRect kRightOfIt(1280, 0, 1920, 1080);
const QRect kLeftOfIt(-1280, 0, 1280, 1024);

TEST(UsableWindowBounds, OnThreeScreens) {
  const QList<QRect> screens = {kPrimary, kRightOfIt, kLeftOfIt};
  const std::vector<BoundsCase> cases = {
      {"ordinary", {100, 100, 640, 480}, {100, 100, 640, 480}},
      {"design bounds", {202, 15, 744, 496}, {202, 15, 744, 496}},
      {"on the screen at the left", {-1000, 100, 640, 480}, {-1000, 100, 640, 480}},
      {"across two screens", {1000, 50, 640, 480}, {1000, 50, 640, 480}},
      {"larger than the desktop, title bar on a screen", {0, 0, 5000, 4000}, {0, 0, 5000, 4000}},
      {"exactly the smallest", {10, 10, 320, 200}, {10, 10, 320, 200}},
      {"zeros", {0, 0, 0, 0}, {0, 0, 320, 200}},
      {"negative sizes", {10, 20, -5, -7}, {10, 20, 320, 200}},
      {"too narrow", {10, 20, 319, 480}, {10, 20, 320, 480}},
      {"far below the screens", {640, 3000, 640, 480}, {640, 544, 640, 480}},
      {"above the screens, mostly on the right one", {1500, -100, 800, 600}, {1500, 0, 800, 600}},
      {"title bar under the bottom edge", {100, 1010, 640, 480}, {100, 544, 640, 480}},
      {"only a sliver of title bar on a screen", {-2470, 100, 1280, 480}, {-1280, 100, 1280, 480}},
      {"off every screen and larger than one", {-9000, -9000, 3000, 2000}, {0, 0, 1280, 1024}},
      {"the largest numbers a file may hold", {INT_MAX, INT_MAX, INT_MAX, INT_MAX}, {0, 0, 1280, 1024}},
      {"the smallest numbers a file may hold", {INT_MIN, INT_MIN, INT_MIN, INT_MIN}, {0, 0, 320, 200}},
  };
  for (const BoundsCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(UsableWindowBounds(c.stored, screens, kTitleHeight), c.expected);
  }
}

TEST(UsableWindowBounds, OffEveryScreenGoesToThePrimaryOne) {
  // The primary screen is the first, wherever it stands.
  const QList<QRect> screens = {kRightOfIt, kPrimary};
  EXPECT_EQ(UsableWindowBounds({5000, 5000, 640, 480}, screens, kTitleHeight), (OuterBounds{2560, 600, 640, 480}));
}

}  // namespace
}  // namespace vor::viewer
