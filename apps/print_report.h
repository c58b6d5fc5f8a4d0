#pragma once
// RaportVOR --print: the report of a task, the lines the window loads, written as UTF-8
// lines to a stream (straight to its descriptor when it has one).
#include <cstdio>
#include <string>

#include "viewer/report/report_loader.h"

namespace vor::apps {

// Sets the task, shows its report into `out` and returns the exit status: 0 when the
// report was shown, 1 when there is no report file, 2 when reading it or writing `out`
// failed. Every failure says so in one Polish line on `err`, naming the report's path
// when it is the report's; a report that cannot be opened writes nothing to `out`.
int PrintReport(const std::string& taskPath, std::FILE* out, std::FILE* err,
                const vor::viewer::LocalClock& clock = vor::viewer::CurrentLocalTime);

}  // namespace vor::apps
