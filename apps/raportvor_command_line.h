#pragma once
// RaportVOR's command line: the task to show, or one of the headless actions.
#include <optional>
#include <span>
#include <string>

namespace vor::apps {

struct RaportVorCommand {
  enum class Action { Window, Print, Help, Version, UsageError };
  Action action = Action::Window;
  std::optional<std::string> task;  // for Window (may be absent) and Print (always present)
  std::string problem;              // for UsageError: what is wrong, one Polish line (UTF-8)
};

// `arguments` are those after the program's name. The first argument is the task path
// unless it is --print TASK, --help (-h), --version, or "--" followed by the task path;
// after --print an optional "--" may stand before TASK. Any other argument beginning
// with "-" where an option or a task is read is refused: a task path that begins with
// "-" goes after "--". Further arguments are ignored.
RaportVorCommand ParseRaportVorCommandLine(std::span<const std::string> arguments);

// Exit status for a command line that cannot be used (EX_USAGE).
inline constexpr int kRaportVorUsageStatus = 64;

// UTF-8 texts for --help, --version and a bad command line.
std::string RaportVorHelpText();
std::string RaportVorVersionText();
std::string RaportVorUsageText();

}  // namespace vor::apps
