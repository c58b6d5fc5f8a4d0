// RaportVOR: shows the run report of a task.
#include <cstdio>
#include <string>
#include <vector>

#include "apps/print_report.h"
#include "apps/raportvor_command_line.h"
#include "viewer/window/raport_program.h"

int main(int argc, char** argv) {
  using namespace vor::apps;
  // argv[0] is left out, so the parser sees only the arguments its header describes.
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const RaportVorCommand command = ParseRaportVorCommandLine(arguments);
  switch (command.action) {
    case RaportVorCommand::Action::Help: std::fputs(RaportVorHelpText().c_str(), stdout); return 0;
    case RaportVorCommand::Action::Version: std::fputs(RaportVorVersionText().c_str(), stdout); return 0;
    // The task is dereferenced unchecked: the parser returns Print only with a task present.
    case RaportVorCommand::Action::Print: return PrintReport(*command.task, stdout, stderr);
    // The window gets the full argc and argv as well as the parsed task.
    case RaportVorCommand::Action::Window: return vor::viewer::RunRaportWindow(argc, argv, command.task);
    case RaportVorCommand::Action::UsageError: break;
  }
  // A refused command prints its problem line, then the usage text, on stderr.
  std::fprintf(stderr, "%s\n%s", command.problem.c_str(), RaportVorUsageText().c_str());
  return kRaportVorUsageStatus;
}
