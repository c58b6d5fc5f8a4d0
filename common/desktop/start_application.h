#pragma once
// Qt started for a windowed program, on a platform it can show its windows on.
#include <QApplication>
#include <memory>
#include <string_view>

namespace vor::desktop {

// The exit status of a program that found no display.
inline constexpr int kNoDisplayStatus = 1;

// Chooses the platform (platform_choice.h) and makes the application. With no
// platform to use, or when Qt cannot start on the chosen ones, writes the
// program's "no display" message with `advice` to standard error and returns
// nothing; in the second case from inside Qt, exiting with kNoDisplayStatus
// instead of Qt's abort.
std::unique_ptr<QApplication> StartApplication(int& argc, char** argv, std::string_view program,
                                               std::string_view advice);

}  // namespace vor::desktop
