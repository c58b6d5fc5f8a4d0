#pragma once
// Which of Qt's platforms a program starts on, chosen before Qt is: Qt aborts
// when the one platform it would try has no plugin (a Wayland session without
// qt6-wayland, QT_QPA_PLATFORM=wayland without it), even with an X server
// (XWayland) at hand. Only platforms whose plugins are installed are handed
// over, X11 taking the place of a missing one when there is an X display.
#include <optional>
#include <set>
#include <string>

namespace vor::desktop {

// What the environment says about the displays.
struct DisplayEnvironment {
  std::string qpaPlatform;      // QT_QPA_PLATFORM: the user's own choice; empty when unset
  bool waylandDisplay = false;  // WAYLAND_DISPLAY is set
  bool x11Display = false;      // DISPLAY is set
  bool waylandSession = false;  // XDG_SESSION_TYPE=wayland: Wayland comes before X11
};

DisplayEnvironment DisplayEnvironmentNow();

struct PlatformChoice {
  // Qt's platforms to try in order, as QT_QPA_PLATFORM spells them ("wayland;xcb",
  // "offscreen:configfile=…"); nothing when none can be used.
  std::optional<std::string> platforms;
  std::string problem;  // when there are none, why, in Polish, for the "no display" message
};

// `plugins` are the names of the installed platform plugins (as Qt names
// them, in lower case). The user's QT_QPA_PLATFORM is kept, less the platforms
// that have no plugin; without it, Wayland is tried where WAYLAND_DISPLAY is
// set and X11 where DISPLAY is, in the order the session type gives (X11
// first, as Qt's own default, unless it is a Wayland session). When nothing
// named is installed, X11 is used if there is an X display.
PlatformChoice ChoosePlatform(const DisplayEnvironment& environment, const std::set<std::string>& plugins);

// Why there is no display when Qt could not start on any of `platforms` (the
// chosen ones: a display that went away, a plugin that does not load), in Polish.
std::string NoConnectionProblem(const std::string& platforms);

}  // namespace vor::desktop
