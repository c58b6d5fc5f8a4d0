// Replacing a file through a fresh temporary one, with links planted where a
// careless replacement would write through them.
#include "common/files/atomic_replacement.h"

#include <gtest/gtest.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/files/write_file_atomically.h"
#include "tests/support/temp_dir.h"

namespace vor::files {
namespace {

namespace fs = std::filesystem;
using vor::viewer::testing::ReadBytes;
using vor::viewer::testing::TempDir;
using vor::viewer::testing::WriteBytes;

// TearDown checks this content after every test, so any write through a planted link shows up
// there.
const std::string kVictim = "someone else's file\n";

// Reads with lstat, so a link gives its own mode rather than its target's; a failed lstat is
// recorded as a failure.
mode_t ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

// symlink_status does not follow links, so a link to a plain file does not count.
bool IsPlainFile(const std::string& path) { return fs::is_regular_file(fs::symlink_status(path)); }

// A folder to replace files in, with a file elsewhere that links may point to.
class Replacement : public ::testing::Test {
 protected:
  // Umask 022 makes the 0644 expected of a new file hold whatever umask the tests started with;
  // TearDown restores the old one.
  void SetUp() override {
    fs::create_directory(dir_ / "folder");
    WriteBytes(dir_ / "victim", kVictim);
    oldUmask_ = ::umask(022);
  }
  void TearDown() override {
    ::umask(oldUmask_);
    EXPECT_EQ(ReadBytes(dir_ / "victim"), kVictim) << "a link was written through";
  }
  std::string Target() const { return dir_ / "folder/journal.txt"; }
  // directory_iterator also lists dot names, so a leftover temporary such as .vor-x.tmp would show
  // here.
  std::vector<std::string> FolderEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_ / "folder")) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  TempDir dir_;
  mode_t oldUmask_ = 022;
};

struct ModeCase {
  const char* name;
  std::optional<mode_t> oldMode;  // none: no old file
  mode_t expected;
};

TEST_F(Replacement, ReplacesTheFileWholeKeepingItsMode) {
  const std::vector<ModeCase> cases = {
      {"no old file: a new file's mode", std::nullopt, 0644},
      {"private", 0600, 0600},
      {"group readable", 0640, 0640},
      {"read only", 0444, 0444},
      {"executable", 0755, 0755},
  };
  // Each case starts with the target removed, so no earlier mode carries over; the longer old
  // content would leave a tail if the write did not replace the whole file.
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(Target());
    if (c.oldMode) {
      WriteBytes(Target(), "an old and much longer content\n");
      ::chmod(Target().c_str(), *c.oldMode);
    }
    EXPECT_EQ(WriteFileAtomically(Target(), "new\n"), 0);
    EXPECT_EQ(ReadBytes(Target()), "new\n");
    EXPECT_EQ(ModeOf(Target()), c.expected);
    // A single entry shows no temporary was left beside the target.
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"journal.txt"});
  }
}

TEST_F(Replacement, ATargetNamedAsLongAsANameMayBe) {
  // A name of NAME_MAX characters leaves no room to lengthen it, yet the replacement must still
  // succeed.
  const std::string target = dir_ / ("folder/" + std::string(NAME_MAX, 'j'));
  WriteBytes(target, "old\n");
  EXPECT_EQ(WriteFileAtomically(target, "new\n"), 0);
  EXPECT_EQ(ReadBytes(target), "new\n");
}

TEST_F(Replacement, TheTemporaryFileIsPrivateAndBesideTheTarget) {
  WriteBytes(Target(), "old\n");
  ::chmod(Target().c_str(), 0644);
  AtomicReplacement temp(Target());
  // The temporary is 0600 and the target unchanged until Commit, which then gives the result the
  // old file's 0644.
  ASSERT_EQ(temp.Error(), 0);
  EXPECT_EQ(fs::path(temp.TempPath()).parent_path(), fs::path(Target()).parent_path());
  EXPECT_EQ(ModeOf(temp.TempPath()), 0600);
  EXPECT_EQ(ReadBytes(Target()), "old\n");
  ASSERT_EQ(::write(temp.Descriptor(), "new\n", 4), 4);
  EXPECT_EQ(temp.Commit(), 0);
  EXPECT_EQ(ModeOf(Target()), 0644);
  EXPECT_EQ(ReadBytes(Target()), "new\n");
}

TEST_F(Replacement, TemporaryNamesCannotBeForeseen) {
  std::set<std::string> names;
  std::vector<std::unique_ptr<AtomicReplacement>> open;
  // All twenty are held open at once, so none frees its name for the next; every name must differ
  // and none may contain the process id.
  for (int i = 0; i < 20; ++i) {
    open.push_back(std::make_unique<AtomicReplacement>(Target()));
    ASSERT_EQ(open.back()->Error(), 0);
    const std::string name = fs::path(open.back()->TempPath()).filename();
    EXPECT_EQ(name.find(std::to_string(::getpid())), std::string::npos) << name;
    names.insert(name);
  }
  EXPECT_EQ(names.size(), 20u);
}

TEST_F(Replacement, ALinkAtTheTargetIsReplacedNotFollowed) {
  // The target must end as a plain file with the new content, and TearDown shows the victim was
  // not written.
  fs::create_symlink(dir_ / "victim", Target());
  EXPECT_EQ(WriteFileAtomically(Target(), "new\n"), 0);
  EXPECT_TRUE(IsPlainFile(Target()));
  EXPECT_EQ(ReadBytes(Target()), "new\n");
  EXPECT_EQ(ModeOf(Target()), 0644);  // a new file's mode, not the link's
}

TEST_F(Replacement, ALinkAtATemporaryNameIsPassedOver) {
  // The first names drawn are taken by links, a dangling one among them.
  std::vector<std::string> parts = {"taken1", "taken2", "fresh"};
  fs::create_symlink(dir_ / "victim", dir_ / "folder/.vor-taken1.tmp");
  fs::create_symlink(dir_ / "nowhere", dir_ / "folder/.vor-taken2.tmp");
  std::size_t drawn = 0;
  // The generator hands out the parts in order, and parts.at throws if a fourth is drawn.
  AtomicReplacement temp(Target(), [&] { return parts.at(drawn++); });
  ASSERT_EQ(temp.Error(), 0);
  EXPECT_EQ(temp.TempPath(), dir_ / "folder/.vor-fresh.tmp");
  ASSERT_EQ(::write(temp.Descriptor(), "new\n", 4), 4);
  EXPECT_EQ(temp.Commit(), 0);
  EXPECT_EQ(ReadBytes(Target()), "new\n");
  // Creating the file through the dangling link would have made "nowhere".
  EXPECT_FALSE(fs::exists(dir_ / "nowhere")) << "the dangling link was followed";
  EXPECT_TRUE(fs::is_symlink(dir_ / "folder/.vor-taken1.tmp"));  // not ours to remove
}

TEST_F(Replacement, WhenEveryNameIsTakenNothingIsWritten) {
  fs::create_symlink(dir_ / "victim", dir_ / "folder/.vor-taken.tmp");
  // Every draw gives the same taken name, so no temporary can be made: the error is EEXIST, there
  // is no descriptor, and Commit returns the same error without making the target.
  AtomicReplacement temp(Target(), [] { return std::string("taken"); });
  EXPECT_EQ(temp.Error(), EEXIST);
  EXPECT_EQ(temp.Descriptor(), -1);
  EXPECT_EQ(temp.Commit(), EEXIST);
  EXPECT_FALSE(fs::exists(Target()));
}

TEST_F(Replacement, ADiscardedTemporaryLeavesTheOldFile) {
  WriteBytes(Target(), "old\n");
  {
    // Destroyed without Commit: the old content stays and the temporary is removed.
    AtomicReplacement temp(Target());
    ASSERT_EQ(::write(temp.Descriptor(), "new\n", 4), 4);
  }
  EXPECT_EQ(ReadBytes(Target()), "old\n");
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"journal.txt"});
}

TEST_F(Replacement, AFailedRenameRemovesTheTemporary) {
  // A folder at the target makes the final rename fail; its content stays and no temporary is
  // left.
  fs::create_directory(Target());
  WriteBytes(Target() + "/inside", "kept\n");
  EXPECT_NE(WriteFileAtomically(Target(), "new\n"), 0);
  EXPECT_EQ(ReadBytes(Target() + "/inside"), "kept\n");
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"journal.txt"});
}

TEST_F(Replacement, AFolderThatCannotBeWrittenIsReported) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write into any folder";
  WriteBytes(Target(), "old\n");
  ::chmod((dir_ / "folder").c_str(), 0555);
  EXPECT_EQ(WriteFileAtomically(Target(), "new\n"), EACCES);
  ::chmod((dir_ / "folder").c_str(), 0755);
  EXPECT_EQ(ReadBytes(Target()), "old\n");
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"journal.txt"});
}

}  // namespace
}  // namespace vor::files
