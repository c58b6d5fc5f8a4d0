// The viewer settings file as an adversary: huge, binary, or not a file at all.
// Whatever it holds, loading ends in values or "invalid numeric input", memory stays
// within a small multiple of the file, and what was loaded saves and loads back
// unchanged: the settings file is never left damaged.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"
#include "tests/support/unprivileged_child.h"
#include "tests/viewer/hostile/hostile_files.h"
#include "tests/viewer/hostile/memory_peak.h"
#include "viewer/settings/io_error.h"
#include "viewer/settings/task_names.h"
#include "viewer/settings/viewer_settings.h"

namespace vor::viewer {
namespace {

using testing::ChildResult;
using testing::MemoryPeak;
using testing::ReadBytes;
using testing::ScopedEnv;
using testing::TempDir;
using testing::WriteBytes;

constexpr std::size_t kMiB = 1024 * 1024;

// Loads the settings file; the code of the I/O error it raised, or 0.
std::int32_t Load(ViewerState& state) {
  try {
    ReadViewerSettings(state);
  } catch (const IoError& e) {
    return e.Code();
  }
  return state.IoResult.Take();
}

std::vector<std::int32_t> Numbers(const ViewerSettingsRecord& s) {
  return {s.FontCharset, s.FontHeight,   s.FontSize,   s.FontStyle,
          s.WindowWidth, s.WindowHeight, s.WindowLeft, s.WindowTop};
}

class HostileSettings : public ::testing::Test {
 protected:
  void SetUp() override { state_.ExeDir = dir_.Dir(); }
  std::string ParFile() const { return dir_ / "Raport.par"; }

  // Saves what was loaded and loads it again: the same record, one file, no leftovers.
  void ExpectSavedAndLoadedBackUnchanged() {
    const ViewerSettingsRecord loaded = state_.ViewerSettings;
    EXPECT_NO_THROW(SaveViewerSettings(state_));
    EXPECT_EQ(state_.IoResult.Take(), IoOk);
    state_.ViewerSettings = {};
    EXPECT_EQ(Load(state_), IoOk);
    EXPECT_EQ(state_.ViewerSettings.FontName.size(), loaded.FontName.size());
    EXPECT_TRUE(state_.ViewerSettings == loaded) << "the saved file loads back differently";
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.Dir())) names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"Raport.par"});
  }

  ViewerState state_;
  TempDir dir_;
  ScopedEnv home_{"HOME", dir_ / "home"};
  ScopedEnv config_{"XDG_CONFIG_HOME", dir_ / "config"};
};

// One line of ten megabytes is the font name: the line's text has no length limit.
TEST_F(HostileSettings, TenMegabytesOfDigitsAreOneLongFontName) {
  const std::string digits(10 * kMiB, '7');
  WriteBytes(ParFile(), digits);
  MemoryPeak memory;
  EXPECT_EQ(Load(state_), IoOk);
  EXPECT_LE(memory.RiseBytes(), 4 * digits.size() + 32 * kMiB);
  EXPECT_TRUE(state_.ViewerSettings.FontName == digits);
  EXPECT_EQ(Numbers(state_.ViewerSettings), std::vector<std::int32_t>(8, 0));
  EXPECT_EQ(ReadBytes(ParFile()).size(), digits.size());  // loading never writes
  ExpectSavedAndLoadedBackUnchanged();
}

// Ten megabytes of digits where numbers stand: a token is at most 32 bytes, so the
// reader never holds more than that of it, and the line's test raises the error.
TEST_F(HostileSettings, TenMegabytesOfDigitsAsANumberAreMalformed) {
  const std::string file = "Courier\r\n" + std::string(10 * kMiB, '9') + "\r\n800 600 0 0\r\n";
  WriteBytes(ParFile(), file);
  MemoryPeak memory;
  EXPECT_EQ(Load(state_), IoInvalidNumericInput);
  EXPECT_LE(memory.RiseBytes(), 4 * kMiB) << "the digits were held in memory";
  EXPECT_EQ(state_.ViewerSettings.FontName, "Courier");
  EXPECT_EQ(state_.ViewerSettings.WindowWidth, 640);  // the line after the bad one is not read
  EXPECT_EQ(ReadBytes(ParFile()), file);
  ExpectSavedAndLoadedBackUnchanged();
}

TEST_F(HostileSettings, AFontNameOf100000BytesIsSavedAndLoadedWhole) {
  std::string name(100000, ' ');
  for (std::size_t i = 0; i < name.size(); ++i) name[i] = static_cast<char>(0x21 + i % 0xDE);  // 21..FE hex
  state_.ViewerSettings.FontName = name;
  MemoryPeak memory;
  SaveViewerSettings(state_);
  EXPECT_EQ(state_.IoResult.Take(), IoOk);
  EXPECT_EQ(ReadBytes(ParFile()).size(), name.size() + std::string("\r\n238 -11 9 0\r\n640 480 0 0\r\n").size());
  state_.ViewerSettings = {};
  EXPECT_EQ(Load(state_), IoOk);
  EXPECT_LE(memory.RiseBytes(), 16 * kMiB);
  EXPECT_TRUE(state_.ViewerSettings.FontName == name);
  EXPECT_EQ(Numbers(state_.ViewerSettings), Numbers(ViewerSettingsRecord{}));
}

struct BinaryCase {
  const char* name;
  std::string bytes;
  friend void PrintTo(const BinaryCase& c, std::ostream* os) { *os << c.name; }
};

class BinarySettings : public HostileSettings, public ::testing::WithParamInterface<BinaryCase> {};

TEST_P(BinarySettings, LoadValuesOrInvalidNumericInput) {
  WriteBytes(ParFile(), GetParam().bytes);
  MemoryPeak memory;
  const std::int32_t code = Load(state_);
  EXPECT_TRUE(code == IoOk || code == IoInvalidNumericInput) << code;
  EXPECT_LE(memory.RiseBytes(), 4 * GetParam().bytes.size() + 32 * kMiB);
  ExpectSavedAndLoadedBackUnchanged();
}

INSTANTIATE_TEST_SUITE_P(HostileSettings, BinarySettings,
                         ::testing::Values(BinaryCase{"RandomBytes", testing::RandomBytes(4 * kMiB, 1)},
                                           BinaryCase{"NulBytes", std::string(4 * kMiB, '\0')},
                                           BinaryCase{"NulBytesOnEveryLine", "A\0B\r\n1\0 2 3 4\r\n\0\0\r\n"},
                                           BinaryCase{"RandomLinesOfDigits",
                                                      [] {
                                                        std::string bytes = testing::RandomBytes(kMiB, 2);
                                                        for (std::size_t i = 0; i < bytes.size(); i += 64)
                                                          bytes[i] = '\n';
                                                        return bytes;
                                                      }()}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SpecialCase {
  const char* name;
  void (*make)(const TempDir& dir, const std::string& parFile);
  friend void PrintTo(const SpecialCase& c, std::ostream* os) { *os << c.name; }
};

class SpecialSettingsFile : public HostileSettings, public ::testing::WithParamInterface<SpecialCase> {};

// Not a regular file: loading keeps the initial values and says nothing; the FIFO's
// open does not wait for a writer. Saving either replaces what stands there by a
// settings file (a dangling link) or quietly saves nothing.
TEST_P(SpecialSettingsFile, LoadsNothingAndBlocksNothing) {
  GetParam().make(dir_, ParFile());
  testing::HangGuard guard;
  state_.ViewerSettings.WindowLeft = 77;
  EXPECT_EQ(Load(state_), IoOk);
  EXPECT_EQ(state_.ViewerSettings.WindowLeft, 77);
  EXPECT_NO_THROW(SaveViewerSettings(state_));
  EXPECT_EQ(state_.IoResult.Take(), IoOk);
  std::error_code loop;
  if (std::filesystem::is_regular_file(ParFile(), loop)) {
    state_.ViewerSettings = {};
    EXPECT_EQ(Load(state_), IoOk);
    EXPECT_EQ(state_.ViewerSettings.WindowLeft, 77);
  }
}

INSTANTIATE_TEST_SUITE_P(
    HostileSettings, SpecialSettingsFile,
    ::testing::Values(SpecialCase{"Directory", [](const TempDir&,
                                                  const std::string& par) { std::filesystem::create_directory(par); }},
                      SpecialCase{"Fifo", [](const TempDir&, const std::string& par) { testing::MakeFifo(par); }},
                      SpecialCase{"BrokenLink", [](const TempDir& d,
                                                   const std::string& par) { testing::MakeSymlink(d / "gone", par); }},
                      SpecialCase{"LinkToAFifo",
                                  [](const TempDir& d, const std::string& par) {
                                    testing::MakeFifo(d / "fifo");
                                    testing::MakeSymlink(d / "fifo", par);
                                  }},
                      SpecialCase{"LinkLoop",
                                  [](const TempDir&, const std::string& par) { testing::MakeSymlink(par, par); }}),
    [](const auto& info) { return std::string(info.param.name); });

// No directory can be made under a regular file, not even by root: the program
// directory and the user's configuration directory both unusable.
TEST_F(HostileSettings, NoWritableSettingsDirectorySavesNothingAndSaysNothing) {
  WriteBytes(dir_ / "file", "not a directory");
  state_.ExeDir = dir_ / "file/";
  ScopedEnv unusable("XDG_CONFIG_HOME", dir_ / "file/config");
  state_.ViewerSettings.FontName = "Terminal";
  EXPECT_NO_THROW(SaveViewerSettings(state_));
  EXPECT_EQ(state_.IoResult.Take(), IoOk);
  EXPECT_EQ(ReadBytes(dir_ / "file"), "not a directory");
  state_.ViewerSettings = {};
  EXPECT_EQ(Load(state_), IoOk);
  EXPECT_EQ(state_.ViewerSettings.FontName, "Fixedsys");
}

// A read-only program directory that holds a settings file, as an install may
// ship one: the file is read, the settings are saved to the user's
// configuration elsewhere, and the old file is never touched. Loading and
// saving run as a user whom the directory's permissions bind; root, who may
// write into any directory, runs them as nobody.
TEST_F(HostileSettings, AReadOnlyProgramDirectoryKeepsItsFile) {
  const std::optional<testing::UnprivilegedUser> user = testing::PermissionBoundUser();
  if (!user) GTEST_SKIP() << "running as root and no user nobody to run as";
  namespace fs = std::filesystem;
  constexpr fs::perms kReadable = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  constexpr fs::perms kSearchable = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
  // The user's own folders, outside the program directory.
  TempDir userDir;
  ASSERT_EQ(::chown(userDir.Dir().c_str(), user->uid, user->gid), 0);
  ScopedEnv userHome{"HOME", userDir / "home"};
  ScopedEnv userConfig{"XDG_CONFIG_HOME", userDir / "config"};
  const std::string old = "Courier\r\n1 2 3 4\r\n5 6 7 8\r\n";
  WriteBytes(ParFile(), old);
  fs::permissions(ParFile(), kReadable | fs::perms::owner_write);
  fs::permissions(dir_.Dir(), kReadable | kSearchable);

  const ChildResult result = testing::RunInChildAs(*user, [&] {
    if (::access(dir_.Dir().c_str(), R_OK | X_OK) != 0) {
      std::cerr << "the program directory cannot be reached as user " << user->uid << "\n";
      return ChildResult::CouldNotArrange;
    }
    const std::string probe = dir_ / "probe";
    if (const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600); fd >= 0) {
      ::close(fd);
      ::unlink(probe.c_str());
      std::cerr << "user " << user->uid << " may still write into the program directory\n";
      return ChildResult::CouldNotArrange;
    }
    const std::int32_t loaded = Load(state_);
    if (loaded != IoOk || state_.ViewerSettings.FontName != "Courier") {
      std::cerr << "loading gave " << loaded << " and the font " << state_.ViewerSettings.FontName << "\n";
      return ChildResult::Failed;
    }
    state_.ViewerSettings.FontName = "Terminal";
    try {
      SaveViewerSettings(state_);
    } catch (const IoError& e) {
      std::cerr << "saving raised " << e.Code() << "\n";
      return ChildResult::Failed;
    }
    if (const std::int32_t saved = state_.IoResult.Take(); saved != IoOk) {
      std::cerr << "saving recorded " << saved << "\n";
      return ChildResult::Failed;
    }
    return ChildResult::Passed;
  });
  fs::permissions(dir_.Dir(), fs::perms::owner_all);
  if (result == ChildResult::CouldNotArrange) {
    GTEST_SKIP() << "no user could be had whom the read-only program directory binds";
  }
  EXPECT_EQ(result, ChildResult::Passed);
  EXPECT_EQ(ReadBytes(ParFile()), old);
  EXPECT_EQ(ReadBytes(userDir / "config/RaportVOR/Raport.par"), "Terminal\r\n1 2 3 4\r\n5 6 7 8\r\n");
}

}  // namespace
}  // namespace vor::viewer
