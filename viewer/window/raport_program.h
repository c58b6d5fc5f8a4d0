#pragma once
// RaportVOR as a window program: the application, its Polish Qt texts, the one
// window and the event loop.
#include <optional>
#include <string>

namespace vor::viewer {

// Runs the viewer window until it closes; returns the program's exit status.
// `task` is the task path from the command line (bytes as the system gave them).
// Of the command line `argc`, `argv` Qt is given only the program's name.
int RunRaportWindow(int argc, char** argv, std::optional<std::string> task);

}  // namespace vor::viewer
