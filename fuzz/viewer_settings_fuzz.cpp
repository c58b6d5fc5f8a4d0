// Any settings file content: reading it either succeeds or raises "invalid numeric
// input", and whatever record it leaves is saved and read back unchanged, with no
// temporary file left behind.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "fuzz_check.h"
#include "io_error.h"
#include "task_names.h"
#include "temp_dir.h"
#include "viewer_settings.h"

namespace {

using fuzzing::Require;

std::string Describe(const viewer::ViewerSettingsRecord& s) {
  return fuzzing::Escaped(s.FontName) + " | " + std::to_string(s.FontCharset) + " " + std::to_string(s.FontHeight) +
         " " + std::to_string(s.FontSize) + " " + std::to_string(s.FontStyle) + " | " + std::to_string(s.WindowWidth) +
         " " + std::to_string(s.WindowHeight) + " " + std::to_string(s.WindowLeft) + " " + std::to_string(s.WindowTop);
}

// Reads the settings file; the code of the I/O error raised, or 0.
std::int32_t ReadSettings(viewer::ViewerState& state) {
  try {
    viewer::ReadViewerSettings(state);
  } catch (const viewer::IoError& error) {
    return error.Code();
  }
  return state.IoResult.Take();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const viewer::testing::TempDir scratch(viewer::testing::MemoryTempParent());
  // The program directory is the scratch directory (LoadViewerSettings would first
  // set it to the fuzzer's own directory).
  viewer::ViewerState state;
  state.ExeDir = scratch.Dir();
  const std::string parFile = scratch.Dir() + state.ViewerParFile;
  viewer::testing::WriteBytes(parFile, std::string(reinterpret_cast<const char*>(data), size));

  const std::int32_t code = ReadSettings(state);
  Require(code == viewer::IoOk || code == viewer::IoInvalidNumericInput, "unexpected I/O error", std::to_string(code));

  const viewer::ViewerSettingsRecord read = state.ViewerSettings;
  try {
    viewer::SaveViewerSettings(state);
  } catch (const viewer::IoError& error) {
    fuzzing::Fail("saving failed", error.what());
  }
  Require(state.IoResult.Take() == viewer::IoOk, "saving recorded an error");
  state.ViewerSettings = {};
  Require(ReadSettings(state) == viewer::IoOk, "the saved file does not read back");
  Require(state.ViewerSettings == read, "the saved file reads back differently",
          Describe(read) + " -> " + Describe(state.ViewerSettings));
  Require(std::distance(std::filesystem::directory_iterator(scratch.Dir()), std::filesystem::directory_iterator()) == 1,
          "saving left a file behind");
  return 0;
}
