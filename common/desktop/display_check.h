#pragma once
// Qt aborts with a long English message when it finds no display; the programs
// say it in one Polish line instead.
#include <string>
#include <string_view>

namespace vor::desktop {

// "<program>: brak ekranu (<problem>); <advice>" and a line end.
std::string NoDisplayMessage(std::string_view program, std::string_view problem, std::string_view advice);

}  // namespace vor::desktop
