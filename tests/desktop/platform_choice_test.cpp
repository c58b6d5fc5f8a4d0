// The platform a windowed program starts on, from the environment and the
// installed platform plugins; and the plugins as found on this machine.
#include "common/desktop/platform_choice.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "common/desktop/platform_plugins.h"

namespace vor::desktop {
namespace {

// The plugin sets handed to ChoosePlatform: all three, all but Wayland, and none at all.
const std::set<std::string> kAll = {"wayland", "xcb", "offscreen"};
const std::set<std::string> kNoWayland = {"xcb", "offscreen"};  // qt6-wayland not installed
const std::set<std::string> kNone = {};
// Problem texts the cases expect word for word, in Polish, as ChoosePlatform gives them.
const std::string kNoDisplayVariables = "zmienne DISPLAY i WAYLAND_DISPLAY nie są ustawione";
const std::string kNoWaylandPlugin = "nie ma wtyczki Qt „wayland”, a zmienna DISPLAY nie jest ustawiona";

// One case. platforms holds the list to start with, or nullopt when nothing can start, in which
// case problem gives the reason. A successful choice has an empty problem.
struct ChoiceCase {
  const char* what;
  DisplayEnvironment environment;
  std::set<std::string> plugins;
  std::optional<std::string> platforms;
  std::string problem;
};

// A user's platform setting with a Wayland display always present and an X display only on
// request. The cases therefore show the setting taking precedence over the Wayland display.
DisplayEnvironment Platform(const char* qpaPlatform, bool x11Display = false) {
  return {.qpaPlatform = qpaPlatform, .waylandDisplay = true, .x11Display = x11Display, .waylandSession = false};
}
// With no platform setting, the choice rests on which displays exist and whether the session is
// Wayland.
DisplayEnvironment Displays(bool wayland, bool x11, bool waylandSession = false) {
  return {.qpaPlatform = "", .waylandDisplay = wayland, .x11Display = x11, .waylandSession = waylandSession};
}

TEST(ChoosePlatform, FromTheEnvironmentAndTheInstalledPlugins) {
  // The rules these cases pin down: the user's setting is kept as typed, options and letter case
  // included, minus any platform whose plugin is missing. A missing Wayland plugin falls back to
  // xcb only when an X display is set. With both displays present, the session type decides which
  // platform comes first. A problem text names every missing plugin, joined with «i».
  const ChoiceCase cases[] = {
      {"no display at all", Displays(false, false), kAll, std::nullopt, kNoDisplayVariables},
      {"the user's platform", Platform("offscreen"), kAll, "offscreen", ""},
      {"the user's platform with options", Platform("offscreen:configfile=/a.json"), kAll,
       "offscreen:configfile=/a.json", ""},
      {"letter case as Qt allows", Platform("Wayland"), kAll, "Wayland", ""},
      {"the user's list less the missing", Platform("wayland;xcb"), kNoWayland, "xcb", ""},
      {"wayland asked, no plugin, X display", Platform("wayland", true), kNoWayland, "xcb", ""},
      {"wayland asked, no plugin, no X display", Platform("wayland"), kNoWayland, std::nullopt, kNoWaylandPlugin},
      {"an unknown platform, X display without plugin", Platform("nosuch", true), kNone, std::nullopt,
       "nie ma wtyczek Qt „nosuch” i „xcb”"},
      {"Wayland display", Displays(true, false), kAll, "wayland", ""},
      {"Wayland display, no plugin", Displays(true, false), kNoWayland, std::nullopt, kNoWaylandPlugin},
      {"X display", Displays(false, true), kAll, "xcb", ""},
      {"X display, no plugin", Displays(false, true), kNone, std::nullopt, "nie ma wtyczki Qt „xcb”"},
      {"both, X11 session", Displays(true, true), kAll, "xcb;wayland", ""},
      {"both, Wayland session", Displays(true, true, true), kAll, "wayland;xcb", ""},
      {"both, Wayland session, no plugin: XWayland", Displays(true, true, true), kNoWayland, "xcb", ""},
      {"both, no plugins", Displays(true, true, true), kNone, std::nullopt, "nie ma wtyczek Qt „wayland” i „xcb”"},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.what);
    const PlatformChoice choice = ChoosePlatform(c.environment, c.plugins);
    EXPECT_EQ(choice.platforms, c.platforms);
    EXPECT_EQ(choice.problem, c.problem);
  }
}

TEST(ChoosePlatform, NoConnectionNamesThePlatformsTried) {
  // The list is split at «;» and any options after «:» are dropped, so each platform is named by
  // its bare name.
  EXPECT_EQ(NoConnectionProblem("xcb"), "nie udało się połączyć z ekranem przez „xcb”");
  EXPECT_EQ(NoConnectionProblem("wayland;xcb:foo=1"), "nie udało się połączyć z ekranem przez „wayland” i „xcb”");
}

// Qt's own plugins, as the programs' tests and every desktop need them, found
// by the names their descriptions give.
TEST(InstalledPlatformPlugins, FindsQtsOwnPlugins) {
  // This reads the plugins installed on the machine running the tests, so it passes only where
  // Qt's offscreen and xcb plugins are present.
  const std::set<std::string> plugins = InstalledPlatformPlugins();
  EXPECT_TRUE(plugins.contains("offscreen"));
  EXPECT_TRUE(plugins.contains("xcb"));
}

}  // namespace
}  // namespace vor::desktop
