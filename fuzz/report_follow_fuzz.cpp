// A report written in pieces and followed: after each piece is appended, the report
// read so far continued with only what was added shows exactly what a fresh scan of
// the whole file shows, and what the loader shows from memory. The first byte puts a
// header in front when odd and picks the row width; then each piece is a length byte
// and that many bytes (the last one whatever is left).
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "tests/support/indexed_report_check.h"
#include "tests/support/report_sample.h"
#include "tests/support/temp_dir.h"
#include "viewer/report/follow_step.h"
#include "viewer/report/indexed_report.h"
#include "viewer/report/report_loader.h"
#include "viewer/report/report_text.h"
#include "viewer/settings/task_names.h"

namespace {

using vor::fuzzing::Require;

void AppendTo(const std::string& path, std::string_view bytes) {
  const vor::viewer::FileDescriptor file(::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC));
  Require(file.Valid(), "the report cannot be opened for appending");
  Require(::write(file.Get(), bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()),
          "the piece was not appended whole");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const vor::viewer::testing::TempDir kScratch(vor::viewer::testing::MemoryTempParent());
  if (size == 0) return 0;
  std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const vor::viewer::RowMetrics metrics{1 + (data[0] >> 1) % 12, 4, {}};
  vor::viewer::ViewerState state;
  vor::viewer::SetTaskFile(state, kScratch.Dir() + "zadanie.vor");
  const std::string path = kScratch.Dir() + "zadanie.rpt";
  vor::viewer::testing::WriteBytes(path, (data[0] & 1) != 0 ? vor::report_test::Header() : std::string());

  vor::viewer::ReportText first;
  vor::viewer::LoadReport(state, first, vor::report_test::FirstLoad);
  const std::vector<std::string> banner = vor::report_test::BannerOf(first);
  vor::viewer::IndexedReport followed;
  vor::viewer::ScanResume resume = vor::report_test::LoadIndexed(followed, path, banner, metrics);

  while (!input.empty()) {
    const std::size_t length = static_cast<unsigned char>(input[0]);
    const std::string_view piece = input.substr(1, length);
    input.remove_prefix(std::min(input.size(), length + 1));
    if (piece.empty()) continue;
    AppendTo(path, piece);

    const vor::viewer::FollowStep step = vor::viewer::NextFollowStep(resume, path);
    Require(step != vor::viewer::FollowStep::LoadAgain, "a report only appended to must not be loaded again");
    if (step == vor::viewer::FollowStep::Continue) {
      resume = vor::report_test::ContinueIndexed(followed, path, resume, metrics);
    }
    vor::viewer::IndexedReport fresh;
    vor::report_test::LoadIndexed(fresh, path, banner, metrics);
    const std::string fromFresh = vor::report_test::DifferenceBetween(followed, fresh);
    Require(fromFresh.empty(), "the followed report differs from a fresh scan", fromFresh);

    vor::viewer::ReportText loaded;
    Require(vor::viewer::LoadReport(state, loaded, vor::report_test::FirstLoad) == 0, "the report cannot be loaded");
    const std::string fromLoaded = vor::report_test::DifferenceFrom(followed, loaded, metrics);
    Require(fromLoaded.empty(), "the followed report differs from the loaded one", fromLoaded);
    Require(!followed.Stale(), "a report only appended to went stale");
  }
  return 0;
}
