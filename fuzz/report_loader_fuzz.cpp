// Any report file: LoadReport succeeds and shows, under its banner, exactly the body
// lines of a plain model: the text-file rules, 14 header lines skipped, the end
// markers, the reference filter, empty lines dropped, Windows-1250 decoded. An odd
// first byte puts a header in front, so that the fuzzer works on the body.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/text_file_model.h"
#include "tests/support/reference_report_line_filter.h"
#include "tests/support/report_sample.h"
#include "tests/support/temp_dir.h"
#include "viewer/report/report_loader.h"
#include "viewer/settings/task_names.h"
#include "viewer/settings/windows_1250.h"

namespace {

using vor::fuzzing::Require;

constexpr std::array<std::string_view, 3> kEndMarkers = {
    "VOR> VOR> VOR> VOR> VOR> VOR> VOR> VOR> VOR",
    "WYKONANO WSZYSTKIE KOMENDY ZAPISANE W PLIKU",
    "CZY CHCESZ ZAKONCZYC PRACE  ? [Y/N]  CZY  C",
};

bool EndsTheReport(const std::string& line) {
  for (const std::string_view marker : kEndMarkers) {
    if (line.substr(0, marker.size()) == marker) return true;
  }
  return false;
}

std::vector<std::string> ModelBody(const std::string& content) {
  vor::fuzzing::ModelFile file(content);
  for (int i = 0; i < 14; ++i) file.SkipLine();
  std::vector<std::string> body;
  do {
    std::string line = file.ReadLine();
    file.SkipLine();
    if (EndsTheReport(line)) break;
    vor::report_test::ReferenceFilter(line);
    // A NUL byte is no text: the filtered line is shown without its NULs, and not
    // at all when nothing else is left.
    std::erase(line, '\0');
    if (!line.empty()) body.push_back(vor::viewer::Windows1250ToUtf8(line));
  } while (!file.AtEnd());
  return body;
}

class LinesOutput : public vor::report_test::LineRecordingOutput {
 protected:
  void CheckBatch(std::string_view text) override {
    Require(text.ends_with('\n'), "a batch must end with a whole line");
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const vor::viewer::testing::TempDir kScratch(vor::viewer::testing::MemoryTempParent());
  if (size == 0) return 0;
  std::string content(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] & 1) content.insert(0, vor::report_test::Header());
  vor::viewer::ViewerState state;
  vor::viewer::SetTaskFile(state, kScratch.Dir() + "zadanie.vor");
  vor::viewer::testing::WriteBytes(kScratch.Dir() + "zadanie.rpt", content);

  LinesOutput output;
  const std::int32_t result = vor::viewer::LoadReport(state, output, vor::report_test::FirstLoad);
  Require(result == 0, "a readable report gave the result", std::to_string(result));
  Require(output.clears == 1 && output.lines.size() >= 3, "the banner is missing");
  Require(output.lines[2] == std::string(70, '='), "the banner's rule", output.lines[2]);
  const std::vector<std::string> body = output.Body();
  const std::vector<std::string> expected = ModelBody(content);
  if (body != expected) {
    std::string detail = std::to_string(body.size()) + " lines instead of " + std::to_string(expected.size());
    for (std::size_t i = 0; i < body.size() && i < expected.size(); ++i) {
      if (body[i] == expected[i]) continue;
      detail += "; line " + std::to_string(i + 1) + ": " + vor::fuzzing::Escaped(body[i]) + " instead of " +
                vor::fuzzing::Escaped(expected[i]);
      break;
    }
    vor::fuzzing::Fail("the loaded body differs from the model", detail);
  }
  return 0;
}
