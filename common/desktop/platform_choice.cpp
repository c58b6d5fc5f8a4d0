/*
 * Decides, before Qt starts, which platforms to ask it for. The environment is read into a
 * DisplayEnvironment; ChoosePlatform makes an ordered list of wanted entries, keeps those whose
 * plugin is installed and joins them with ';', falls back to X11 when there is an X display, and
 * otherwise builds a Polish reason naming each missing plugin once. NoConnectionProblem splits and
 * quotes a chosen list the same way.
 */
#include "common/desktop/platform_choice.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

namespace vor::desktop {
namespace {

const std::string kX11 = "xcb";
const std::string kWayland = "wayland";

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  // Empty pieces are dropped and npos is clamped to the size, so the piece after the last
  // separator is still reached: "a;;b" gives "a" and "b".
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find(separator, start), text.size());
    if (end > start) parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

std::string Join(const std::vector<std::string>& parts, const std::string& separator) {
  std::string joined;
  for (const std::string& part : parts) joined += (joined.empty() ? "" : separator) + part;
  return joined;
}

// A platform as QT_QPA_PLATFORM names it, options after a colon ("xcb:…").
std::string PlatformName(const std::string& entry) { return Lower(entry.substr(0, entry.find(':'))); }

// „wayland”, „wayland” i „xcb”, „a”, „b” i „c”.
std::string Quoted(const std::vector<std::string>& names) {
  std::string list;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) list += i + 1 == names.size() ? " i " : ", ";
    list += "„" + names[i] + "”";
  }
  return list;
}

std::string MissingPlugins(const std::vector<std::string>& names, bool x11Display) {
  std::string problem = (names.size() == 1 ? "nie ma wtyczki Qt " : "nie ma wtyczek Qt ") + Quoted(names);
  // Without an X display the X11 fallback cannot apply, so the reason also says that DISPLAY is
  // unset.
  if (!x11Display) problem += ", a zmienna DISPLAY nie jest ustawiona";
  return problem;
}

// The platforms the environment asks for, the user's own entries as they are.
std::vector<std::string> Wanted(const DisplayEnvironment& environment) {
  // A set QT_QPA_PLATFORM wins over the display variables entirely, whatever displays exist.
  if (!environment.qpaPlatform.empty()) return Split(environment.qpaPlatform, ';');
  std::vector<std::string> wanted;
  if (environment.waylandDisplay) wanted.push_back(kWayland);
  if (environment.x11Display) wanted.push_back(kX11);
  // Wayland is pushed first, so with both displays the pair is swapped to put X11 first unless the
  // session is a Wayland one.
  if (wanted.size() == 2 && !environment.waylandSession) std::swap(wanted[0], wanted[1]);
  return wanted;
}

}  // namespace

DisplayEnvironment DisplayEnvironmentNow() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  const char* session = std::getenv("XDG_SESSION_TYPE");
  // An unset QT_QPA_PLATFORM becomes empty, which Wanted takes as no user choice; the session type
  // is compared in lower case.
  return {.qpaPlatform = platform != nullptr ? platform : "",
          .waylandDisplay = IsSet("WAYLAND_DISPLAY"),
          .x11Display = IsSet("DISPLAY"),
          .waylandSession = session != nullptr && Lower(session) == kWayland};
}

PlatformChoice ChoosePlatform(const DisplayEnvironment& environment, const std::set<std::string>& plugins) {
  const std::vector<std::string> wanted = Wanted(environment);
  if (wanted.empty())
    return {.platforms = std::nullopt, .problem = "zmienne DISPLAY i WAYLAND_DISPLAY nie są ustawione"};

  std::vector<std::string> installed;
  std::vector<std::string> missing;
  for (const std::string& entry : wanted) {
    // Matching uses the lower-cased name without options, but the whole entry is kept, so
    // "XCB:opt" is handed to Qt as written when xcb is installed.
    const std::string name = PlatformName(entry);
    if (plugins.contains(name)) {
      installed.push_back(entry);
    } else if (std::find(missing.begin(), missing.end(), name) == missing.end()) {
      missing.push_back(name);
    }
  }
  if (!installed.empty()) return {.platforms = Join(installed, ";"), .problem = {}};
  // XWayland, or an X server beside whatever was named.
  if (environment.x11Display && plugins.contains(kX11)) return {.platforms = kX11, .problem = {}};
  // An X display with no xcb plugin adds xcb to the missing names, once, so the reason names it
  // too.
  if (environment.x11Display && std::find(missing.begin(), missing.end(), kX11) == missing.end()) {
    missing.push_back(kX11);
  }
  return {.platforms = std::nullopt, .problem = MissingPlugins(missing, environment.x11Display)};
}

std::string NoConnectionProblem(const std::string& platforms) {
  std::vector<std::string> names;
  for (const std::string& entry : Split(platforms, ';')) names.push_back(PlatformName(entry));
  return "nie udało się połączyć z ekranem przez " + Quoted(names);
}

}  // namespace vor::desktop
