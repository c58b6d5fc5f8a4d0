// Any line at any width: the fast row layout breaks it where the plain word-by-word
// reference does, on a fixed-pitch font and with measured advances. The first
// two bytes choose the width and the metrics; the rest is the line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "tests/support/reference_text_rows.h"
#include "viewer/report/text_rows.h"

namespace {

std::string Starts(const std::vector<std::size_t>& starts) {
  std::string out;
  for (const std::size_t at : starts) out += std::to_string(at) + ' ';
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  vor::viewer::RowMetrics metrics{.rowWidth = data[0] % 64, .tabStop = 1 + data[1] % 9, .advance = {}};
  if ((data[1] & 0x80U) != 0) {
    // Measured advances: one to three units by code point.
    metrics.advance = [](char32_t c) -> std::int64_t { return 1 + static_cast<std::int64_t>(c % 3); };
  }
  const std::string_view line(reinterpret_cast<const char*>(data + 2), size - 2);
  const std::vector<std::size_t> fast = vor::viewer::RowStartsOf(line, metrics);
  const std::vector<std::size_t> reference = vor::report_test::ReferenceRowStarts(line, metrics);
  vor::fuzzing::Require(fast == reference, "the rows differ from the reference",
                        vor::fuzzing::Escaped(line) + "\n  width " + std::to_string(metrics.rowWidth) +
                            "\n  fast:      " + Starts(fast) + "\n  reference: " + Starts(reference));
  vor::fuzzing::Require(vor::viewer::RowCountOf(line, metrics) == fast.size(), "the row count differs from the rows",
                        vor::fuzzing::Escaped(line));
  for (std::size_t row = 0; row < fast.size(); ++row) {
    const std::size_t end = row + 1 < fast.size() ? fast[row + 1] : line.size();
    const std::string_view text = line.substr(fast[row], end - fast[row]);
    // Every boundary of a row is found again at its own x.
    for (std::size_t at = 0; at <= text.size();
         at = at == text.size() ? at + 1 : vor::viewer::NextCharacter(text, at)) {
      const std::size_t found = vor::viewer::OffsetInRowAt(text, vor::viewer::XInRow(text, at, metrics), metrics);
      vor::fuzzing::Require(found == at, "an x does not find its offset again", vor::fuzzing::Escaped(text));
    }
  }
  return 0;
}
