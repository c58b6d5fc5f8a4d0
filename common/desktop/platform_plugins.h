#pragma once
// The platform plugins Qt will find, looked up before Qt is started.
#include <set>
#include <string>

namespace vor::desktop {

// The names (lower case, as QT_QPA_PLATFORM gives them) of the platform plugins
// in the folders Qt searches: QT_QPA_PLATFORM_PLUGIN_PATH, then "platforms" in
// each folder of QT_PLUGIN_PATH, in Qt's plugin folder and in the program's
// own folder. Each plugin's names come from the description it carries; none
// is loaded.
std::set<std::string> InstalledPlatformPlugins();

}  // namespace vor::desktop
