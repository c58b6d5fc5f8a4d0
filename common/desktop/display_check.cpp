#include "common/desktop/display_check.h"

#include <cstdio>
#include <cstdlib>

namespace vor::desktop {
namespace {

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

bool HasDisplay() { return IsSet("QT_QPA_PLATFORM") || IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY"); }

}  // namespace

std::string NoDisplayMessage(std::string_view program, std::string_view advice) {
  std::string message(program);
  message += ": brak ekranu (zmienne DISPLAY i WAYLAND_DISPLAY nie są ustawione); ";
  message += advice;
  message += '\n';
  return message;
}

bool RequireDisplay(std::string_view program, std::string_view advice) {
  if (HasDisplay()) return true;
  std::fputs(NoDisplayMessage(program, advice).c_str(), stderr);
  return false;
}

}  // namespace vor::desktop
