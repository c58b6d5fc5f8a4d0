#pragma once
// Qt aborts with a long message when it finds no display; the programs check
// first and say it in one line instead.
#include <string>
#include <string_view>

namespace vor::desktop {

// "<program>: brak ekranu (zmienne DISPLAY i WAYLAND_DISPLAY nie są ustawione); <advice>"
// and a line end: Polish, as everything the programs say.
std::string NoDisplayMessage(std::string_view program, std::string_view advice);

// True with a display (QT_QPA_PLATFORM, DISPLAY or WAYLAND_DISPLAY set and not
// empty); without one, writes NoDisplayMessage to standard error and returns false.
bool RequireDisplay(std::string_view program, std::string_view advice);

}  // namespace vor::desktop
