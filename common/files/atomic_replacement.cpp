#include "common/files/atomic_replacement.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string_view>
#include <utility>

#include "common/files/embedded_nul.h"

namespace vor::files {
namespace {

// Enough attempts that only a folder deliberately filled with taken names
// runs out; each attempt's name part is drawn anew.
constexpr int kCreateAttempts = 100;
constexpr std::size_t kNamePartLength = 12;
constexpr std::string_view kNameCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// Random bytes from the kernel; should it refuse, from the standard library's
// device, which is the kernel's too.
std::array<unsigned char, kNamePartLength> RandomBytes() {
  std::array<unsigned char, kNamePartLength> bytes{};
  if (::getrandom(bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size())) return bytes;
  std::random_device device;
  for (unsigned char& byte : bytes) byte = static_cast<unsigned char>(device());
  return bytes;
}

// The permission bits a newly created file gets: 0666 less the umask. The
// umask is read where it can be read without changing it.
mode_t NewFileMode() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (!line.starts_with("Umask:")) continue;
    return static_cast<mode_t>(0666 & ~std::strtoul(line.c_str() + 6, nullptr, 8));
  }
  return 0644;
}

// The target's permission bits; a link or anything but a regular file is
// replaced as a new file would be created.
mode_t ModeForReplacing(const std::string& target) {
  struct stat st {};
  if (::lstat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
  return NewFileMode();
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes the rename itself durable; a folder that cannot be synced is no
// reason to call the replacement failed.
void SyncFolderOf(const std::string& path) {
  const int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::string RandomNamePart() {
  std::string part;
  for (const unsigned char byte : RandomBytes()) part.push_back(kNameCharacters[byte % kNameCharacters.size()]);
  return part;
}

AtomicReplacement::AtomicReplacement(std::string target, const NamePart& namePart) : target_(std::move(target)) {
  if (HasEmbeddedNul(target_)) {
    error_ = EINVAL;
    return;
  }
  for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
    // Named apart from the target, so that a target whose name is as long as
    // a name may be still gets one; hidden, as no file of the user's.
    const std::string path = FolderOf(target_) + "/.vor-" + namePart() + ".tmp";
    // Only a file this call creates is ever opened: O_EXCL refuses any name
    // that exists, a dangling link included, and O_NOFOLLOW says so twice.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd >= 0) {
      fd_ = fd;
      tempPath_ = path;
      error_ = 0;
      return;
    }
    error_ = errno;
    if (error_ != EEXIST) return;
  }
}

AtomicReplacement::~AtomicReplacement() { Discard(); }

void AtomicReplacement::Discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!tempPath_.empty()) ::unlink(tempPath_.c_str());
  tempPath_.clear();
}

int AtomicReplacement::Commit() {
  if (fd_ < 0) return error_ != 0 ? error_ : EBADF;
  // A file system without permissions refuses them, which is no failure.
  ::fchmod(fd_, ModeForReplacing(target_));
  int failure = 0;
  // Some file systems cannot sync a file (EINVAL); their data is as safe as it gets.
  if (::fsync(fd_) != 0 && errno != EINVAL) failure = errno;
  const int fd = std::exchange(fd_, -1);
  if (::close(fd) != 0 && failure == 0 && errno != EINTR) failure = errno;
  if (failure == 0 && ::rename(tempPath_.c_str(), target_.c_str()) != 0) failure = errno;
  if (failure != 0) {
    Discard();
    return failure;
  }
  tempPath_.clear();
  SyncFolderOf(target_);
  return 0;
}

}  // namespace vor::files
