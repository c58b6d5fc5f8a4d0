#pragma once
// File names compared as the solver's platform compares them: without regard to
// letter case. The names are UTF-8 bytes; the Latin letters (ASCII, Latin-1 and
// Latin Extended-A, which hold the Polish ones) fold to lower case, and any
// other byte, valid UTF-8 or not, must match exactly.
#include <string>
#include <string_view>

namespace vor::viewer {

// `name` with every Latin capital letter replaced by its small letter.
std::string FoldedFileName(std::string_view name);

// True when the two names differ at most in the case of their letters.
bool SameFileNameIgnoringCase(std::string_view a, std::string_view b);

}  // namespace vor::viewer
