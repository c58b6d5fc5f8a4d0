// Any settings file content: reading it either succeeds or raises "invalid numeric
// input", and whatever record it leaves is saved and read back unchanged, with no
// temporary file left behind.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "fuzz/fuzz_check.h"
#include "tests/support/temp_dir.h"
#include "viewer/settings/io_error.h"
#include "viewer/settings/task_names.h"
#include "viewer/settings/viewer_settings.h"

namespace {

using vor::fuzzing::Require;

std::string Describe(const vor::viewer::ViewerSettingsRecord& s) {
  return vor::fuzzing::Escaped(s.FontName) + " | " + std::to_string(s.FontCharset) + " " +
         std::to_string(s.FontHeight) + " " + std::to_string(s.FontSize) + " " + std::to_string(s.FontStyle) + " | " +
         std::to_string(s.WindowWidth) + " " + std::to_string(s.WindowHeight) + " " + std::to_string(s.WindowLeft) +
         " " + std::to_string(s.WindowTop);
}

// Reads the settings file; the code of the I/O error raised, or 0.
std::int32_t ReadSettings(vor::viewer::ViewerState& state) {
  try {
    vor::viewer::ReadViewerSettings(state);
  } catch (const vor::viewer::IoError& error) {
    return error.Code();
  }
  return state.IoResult.Take();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const vor::viewer::testing::TempDir kScratch(vor::viewer::testing::MemoryTempParent());
  // The program directory is the scratch directory (LoadViewerSettings would first
  // set it to the fuzzer's own directory).
  vor::viewer::ViewerState state;
  state.ExeDir = kScratch.Dir();
  const std::string parFile = kScratch.Dir() + state.ViewerParFile;
  vor::viewer::testing::WriteBytes(parFile, std::string(reinterpret_cast<const char*>(data), size));

  const std::int32_t code = ReadSettings(state);
  Require(code == vor::viewer::IoOk || code == vor::viewer::IoInvalidNumericInput, "unexpected I/O error",
          std::to_string(code));

  const vor::viewer::ViewerSettingsRecord read = state.ViewerSettings;
  try {
    vor::viewer::SaveViewerSettings(state);
  } catch (const vor::viewer::IoError& error) {
    vor::fuzzing::Fail("saving failed", error.what());
  }
  Require(state.IoResult.Take() == vor::viewer::IoOk, "saving recorded an error");
  state.ViewerSettings = {};
  Require(ReadSettings(state) == vor::viewer::IoOk, "the saved file does not read back");
  Require(state.ViewerSettings == read, "the saved file reads back differently",
          Describe(read) + " -> " + Describe(state.ViewerSettings));
  Require(
      std::distance(std::filesystem::directory_iterator(kScratch.Dir()), std::filesystem::directory_iterator()) == 1,
      "saving left a file behind");
  return 0;
}
