/*
 * Picks the settings file's read and write paths. A program folder that is not an install folder
 * and can be written keeps both beside the program. Otherwise the per-user folder is used: with no
 * home, the file beside the program is read and nothing is written. The per-user file is read when
 * it exists or the file beside the program cannot be read. MakeSettingsDir creates that folder
 * before saving.
 */
#include "viewer/settings/settings_location.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace vor::viewer {

namespace {

constexpr const char* kConfigSubdir = "RaportVOR";

std::string EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

std::string HomeDir() {
  std::string home = EnvironmentValue("HOME");
  if (!home.empty()) return home;
  // Falls back to the password entry when HOME is unset or empty.
  if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return {};
}

// The per-user configuration directory; empty when there is no home.
std::string UserConfigDir() {
  const std::string xdg = EnvironmentValue("XDG_CONFIG_HOME");
  // An empty or relative value falls through to the home folder.
  if (xdg.starts_with('/')) return xdg;  // relative values are to be ignored
  const std::string home = HomeDir();
  if (home.empty()) return {};
  return home + "/.config";
}

bool IsWritableDir(const std::string& dir) {
  // Empty text stands for the current folder, as ProgramDirOf gives for a path without a
  // separator.
  const std::string path = dir.empty() ? std::string(".") : dir;
  struct stat st {};
  // Making a file in a folder needs both write and search permission on it.
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && ::access(path.c_str(), W_OK | X_OK) == 0;
}

bool IsReadableFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), R_OK) == 0;
}

bool Exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

// The same folder, however each is spelled (a final "/", links on the way).
bool SameDir(const std::string& a, const std::string& b) {
  std::error_code ignored;
  // Appending "" gives each path a final separator, so "/opt/vor" and "/opt/vor/" compare equal.
  // weakly_canonical resolves links in the part that exists.
  return std::filesystem::weakly_canonical(std::filesystem::path(a) / "", ignored) ==
         std::filesystem::weakly_canonical(std::filesystem::path(b) / "", ignored);
}

bool IsInstalledCopy(const std::string& exeDir, const std::vector<std::string>& installedDirs) {
  return std::any_of(installedDirs.begin(), installedDirs.end(),
                     [&](const std::string& dir) { return !dir.empty() && SameDir(exeDir, dir); });
}

}  // namespace

std::vector<std::string> InstalledProgramDirs() {
  std::vector<std::string> dirs;
  // Example: "/usr/bin:/opt/vor" gives two entries.
  std::string_view list = VOR_INSTALLED_PROGRAM_DIRS;  // folders separated by ":"
  while (!list.empty()) {
    const std::size_t colon = list.find(':');
    dirs.emplace_back(list.substr(0, colon));
    list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
  }
  return dirs;
}

SettingsFilePlaces ViewerSettingsFiles(const ViewerState& state, const std::vector<std::string>& installedDirs) {
  const std::string beside = state.ExeDir + state.ViewerParFile;
  // A writable portable copy reads and writes the same file beside the program.
  if (!IsInstalledCopy(state.ExeDir, installedDirs) && IsWritableDir(state.ExeDir)) return {beside, beside};
  const std::string config = UserConfigDir();
  if (config.empty()) return {beside, {}};  // no home: read what there is, save nowhere
  const std::string own = config + '/' + kConfigSubdir + '/' + state.ViewerParFile;
  // Example: a first run of an install that ships a readable file reads it and writes the per-user
  // one. From then on the per-user file exists and is read.
  if (Exists(own) || !IsReadableFile(beside)) return {own, own};
  return {beside, own};
}

bool MakeSettingsDir(const std::string& dir) {
  struct stat st {};
  // stat follows links, so a link to an existing folder needs nothing made.
  if (dir.empty() || (::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode))) return true;
  // Each missing level is created in turn, private to the user as configuration should be.
  for (std::size_t slash = dir.find('/', 1); slash != std::string::npos; slash = dir.find('/', slash + 1)) {
    const std::string level = dir.substr(0, slash);
    // EEXIST is accepted for levels that are already there.
    if (::mkdir(level.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  // The last stat decides, so a plain file with the folder's name gives false.
  return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace vor::viewer
