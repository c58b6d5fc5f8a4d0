/*
 * Turns the arguments after the program's name into a RaportVorCommand and supplies the Polish
 * usage, help and version texts. Only the first argument is matched against the option table. Both
 * --print and the plain window case go through WithTaskAt, which skips one "--", refuses another
 * argument beginning with "-" as an unknown option, and takes the next argument as the task. A
 * refusal is the UsageError action with a one-line Polish message. No argument after the task is
 * ever read.
 */
#include "apps/raportvor_command_line.h"

#include <array>
#include <string_view>

namespace vor::apps {

namespace {

using Action = RaportVorCommand::Action;

constexpr std::string_view kEndOfOptions = "--";

struct Option {
  std::string_view name;
  Action action;
};
// Every option the viewer knows; "--" ends them and is handled where a task is read.
constexpr std::array<Option, 4> kOptions = {{
    {"--print", Action::Print},
    {"--help", Action::Help},
    {"-h", Action::Help},
    {"--version", Action::Version},
}};

// A lone "-" counts as an option too, so such a task path must follow "--".
bool LooksLikeOption(const std::string& argument) { return argument.starts_with('-'); }

RaportVorCommand Refused(std::string problem) { return {Action::UsageError, std::nullopt, std::move(problem)}; }

RaportVorCommand UnknownOption(const std::string& argument) {
  return Refused("RaportVOR: nieznana opcja „" + argument + "”");
}

// The command with the task path at `index`, after an optional "--" there.
RaportVorCommand WithTaskAt(Action action, std::span<const std::string> arguments, std::size_t index) {
  // Example: for {"--print", "--", "-x"} with index 1, the "--" is skipped and "-x" becomes the
  // task, because the dash check runs only where "--" was not found.
  if (index < arguments.size() && arguments[index] == kEndOfOptions) {
    ++index;
  } else if (index < arguments.size() && LooksLikeOption(arguments[index])) {
    return UnknownOption(arguments[index]);
  }
  if (index < arguments.size()) return {action, arguments[index], {}};
  // Only --print needs a task: a lone "--" for the window gives Window with no task.
  if (action == Action::Print) return Refused("RaportVOR: po --print brak ścieżki zadania");
  return {action, std::nullopt, {}};
}

}  // namespace

RaportVorCommand ParseRaportVorCommandLine(std::span<const std::string> arguments) {
  // With no arguments, the window opens without a task.
  if (arguments.empty()) return {Action::Window, std::nullopt, {}};
  const std::string& first = arguments[0];
  for (const Option& option : kOptions) {
    if (first != option.name) continue;
    // The other options return at once, so "--help extra" is still plain help.
    if (option.action == Action::Print) return WithTaskAt(Action::Print, arguments, 1);
    return {option.action, std::nullopt, {}};
  }
  // No option matched: the first argument is the window's task, or it is refused when it begins
  // with "-".
  return WithTaskAt(Action::Window, arguments, 0);
}

std::string RaportVorUsageText() {
  return "Użycie: RaportVOR [--] [ZADANIE]\n"
         "        RaportVOR --print [--] ZADANIE\n"
         "        RaportVOR --help | -h | --version\n";
}

std::string RaportVorHelpText() {
  return RaportVorUsageText() +
         "\n"
         "Pokazuje raport wykonania zadania: plik o nazwie zadania z rozszerzeniem .rpt,\n"
         "w katalogu zadania.\n"
         "\n"
         "  --print ZADANIE  wypisuje raport na standardowe wyjście (UTF-8), bez okna;\n"
         "                   kod wyjścia 0: raport wypisany, 1: brak pliku raportu,\n"
         "                   2: błąd odczytu (komunikat na standardowym wyjściu błędów)\n"
         "  --help, -h       wypisuje ten opis\n"
         "  --version        wypisuje wersję programu\n"
         "  --               następny argument jest ścieżką zadania,\n"
         "                   także gdy zaczyna się od \"-\"\n"
         "\n"
         "Inna opcja jest błędem (kod wyjścia 64).\n";
}

// RAPORTVOR_VERSION must be a string-literal macro, since it is joined here by literal
// concatenation.
std::string RaportVorVersionText() { return "RaportVOR " RAPORTVOR_VERSION "\n"; }

}  // namespace vor::apps
