// Any line: the fast report line filter gives the same bytes as the plain
// step-by-step reference.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.h"
#include "tests/support/reference_report_line_filter.h"
#include "viewer/report/report_line_filter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string line(reinterpret_cast<const char*>(data), size);
  std::string fast = line;
  vor::viewer::FilterReportLine(fast);
  std::string reference = line;
  vor::report_test::ReferenceFilter(reference);
  vor::fuzzing::Require(fast == reference, "the filter differs from the reference",
                        vor::fuzzing::Escaped(line) + "\n  fast:      " + vor::fuzzing::Escaped(fast) +
                            "\n  reference: " + vor::fuzzing::Escaped(reference));
  return 0;
}
