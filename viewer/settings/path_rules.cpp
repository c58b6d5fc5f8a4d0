/*
 * Applies either style's separator rules, chosen by argument at run time. ProgramDirOf builds a
 * program's directory from them.
 */
#include "viewer/settings/path_rules.h"

namespace vor::viewer {

bool IsPathSeparator(char c, PathStyle style) {
  if (style == PathStyle::Windows) return c == '\\' || c == ':';
  return c == '/';
}

char PathDelimiter(PathStyle style) { return style == PathStyle::Windows ? '\\' : '/'; }

std::optional<std::size_t> LastSeparator(std::string_view path, PathStyle style) {
  // Scans from the end, so the first separator found is the last one.
  for (std::size_t i = path.size(); i > 0; --i) {
    if (IsPathSeparator(path[i - 1], style)) return i - 1;
  }
  return std::nullopt;
}

std::string ProgramDirOf(std::string_view programPath, PathStyle style) {
  const std::optional<std::size_t> last = LastSeparator(programPath, style);
  if (!last) return {};
  std::string_view dir = programPath.substr(0, *last + 1);
  const bool endsInDelimiter = programPath[*last] == PathDelimiter(style);
  // Example: Windows "C:a.exe" ends its directory part in the colon, which stays, giving "C:\".
  // Posix "/prog" has its "/" at 0, which is dropped and put back, giving "/".
  const bool isRoot = *last > 0 && IsPathSeparator(programPath[*last - 1], style);
  if (endsInDelimiter && !isRoot) dir.remove_suffix(1);
  return std::string(dir) + PathDelimiter(style);
}

}  // namespace vor::viewer
