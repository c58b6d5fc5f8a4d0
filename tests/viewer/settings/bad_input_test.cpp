// Arbitrary bytes as a parameter or settings file give values or the
// "Invalid numeric input" error, never a crash.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/support/temp_dir.h"
#include "viewer/settings/io_error.h"
#include "viewer/settings/shell_params.h"
#include "viewer/settings/task_names.h"
#include "viewer/settings/viewer_settings.h"

namespace vor::viewer {
namespace {

using testing::TempDir;
using testing::WriteBytes;

// Random files, half of them built from the bytes the readers care about.
std::string RandomFile(std::mt19937& random) {
  static constexpr char kInteresting[] = "0123456789-+$xX \t\r\n\x1A*";
  std::uniform_int_distribution<int> length(0, 200);
  std::uniform_int_distribution<int> anyByte(0, 255);
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kInteresting - 2);
  const bool interesting = random() % 2 == 0;
  std::string bytes(static_cast<std::size_t>(length(random)), '\0');
  for (char& b : bytes) b = interesting ? kInteresting[pick(random)] : static_cast<char>(anyByte(random));
  return bytes;
}

TEST(BadInput, ParameterAndSettingsFiles) {
  ViewerState state;
  TempDir dir;
  state.ExeDir = dir.Dir();
  std::mt19937 random(20240611);
  for (int round = 0; round < 400; ++round) {
    const std::string bytes = RandomFile(random);
    WriteBytes(dir / "DADivuza.par", bytes);
    WriteBytes(dir / "Raport.par", bytes);
    EXPECT_NO_THROW(ReadShellParams(state));
    try {
      ReadViewerSettings(state);
    } catch (const IoError& e) {
      EXPECT_EQ(e.Code(), IoInvalidNumericInput);
    }
    EXPECT_EQ(state.IoResult.Take(), IoOk);
  }
}

}  // namespace
}  // namespace vor::viewer
