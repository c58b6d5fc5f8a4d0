#pragma once
// Qt aborts with a long message when it finds no display; the programs check
// first and say it in one line instead.
#include <string>
#include <string_view>

namespace desktop {

// "<program>: no display (DISPLAY and WAYLAND_DISPLAY are unset); <advice>" and a line end.
std::string NoDisplayMessage(std::string_view program, std::string_view advice);

// True with a display (QT_QPA_PLATFORM, DISPLAY or WAYLAND_DISPLAY set and not
// empty); without one, writes NoDisplayMessage to standard error and returns false.
bool RequireDisplay(std::string_view program, std::string_view advice);

}  // namespace desktop
