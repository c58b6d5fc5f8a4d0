#include "file_replacement.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>
#include <utility>

namespace calc {

namespace {

// The failures a user can act on, in the user's language; strerror for the rest.
std::string Reason(int error) {
  switch (error) {
    case EACCES:
    case EPERM: return "brak uprawnień";
    case ENOENT: return "nie ma takiego katalogu";
    case ENOTDIR: return "część ścieżki nie jest katalogiem";
    case EISDIR: return "to jest katalog";
    case ENOSPC: return "brak miejsca na dysku";
    case EDQUOT: return "przekroczony przydział miejsca na dysku";
    case EROFS: return "system plików tylko do odczytu";
    case ENAMETOOLONG: return "za długa nazwa pliku";
    case ELOOP: return "za dużo dowiązań symbolicznych w ścieżce";
    case EIO: return "błąd wejścia-wyjścia";
    default: return std::strerror(error);
  }
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Twelve letters or digits from the kernel's random source.
std::string UnpredictableName() {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::array<unsigned char, 12> raw{};
  if (::getrandom(raw.data(), raw.size(), 0) != static_cast<ssize_t>(raw.size())) {
    std::random_device device;  // also the kernel's source, by another road
    for (unsigned char& r : raw) r = static_cast<unsigned char>(device());
  }
  std::string name;
  for (const unsigned char r : raw) name += kAlphabet[r % (sizeof kAlphabet - 1)];
  return name;
}

// What a newly created file gets: 0666 less the process's umask, read without
// changing it (umask() would, for a moment, for every thread).
mode_t NewFileMode() {
  std::ifstream status("/proc/self/status");
  std::string field;
  while (status >> field) {
    if (field != "Umask:") continue;
    std::string octal;
    status >> octal;
    return static_cast<mode_t>(0666 & ~std::stoul(octal, nullptr, 8));
  }
  return 0644;
}

// The temporary file's descriptor and name; removed unless renamed into place.
class TemporaryFile {
 public:
  ~TemporaryFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!name_.empty()) ::unlink(name_.c_str());
  }

  // 0 or the errno of the failure.
  int Create(const std::string& folder) {
    for (int attempt = 0; attempt < 100; ++attempt) {
      const std::string name = folder + "/.vor-" + UnpredictableName() + ".tmp";
      fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
      if (fd_ >= 0) {
        name_ = name;
        return 0;
      }
      if (errno != EEXIST) return errno;
    }
    return EEXIST;
  }

  int Write(std::string_view bytes) const {
    while (!bytes.empty()) {
      const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return n < 0 ? errno : EIO;
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
  }

  // Permissions first (a file system without them refuses, which is no
  // failure), then the data safely on disk, then the descriptor closed.
  int Finish(mode_t mode) {
    ::fchmod(fd_, mode);
    if (::fsync(fd_) != 0 && errno != EINVAL) return errno;
    const int fd = std::exchange(fd_, -1);
    return ::close(fd) == 0 ? 0 : errno;
  }

  int RenameOver(const std::string& path) {
    if (::rename(name_.c_str(), path.c_str()) != 0) return errno;
    name_.clear();
    return 0;
  }

 private:
  int fd_ = -1;
  std::string name_;
};

// Makes the rename itself durable; failing to is no reason to report.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::optional<std::string> ReplaceFileContents(const std::string& path, std::string_view bytes) {
  if (path.empty() || path.find('\0') != std::string::npos) return Reason(ENOENT);
  if (path.back() == '/') return Reason(EISDIR);
  // lstat: a link at the name is replaced, never followed, and lends no permissions.
  struct stat old {};
  const bool exists = ::lstat(path.c_str(), &old) == 0;
  if (exists && S_ISDIR(old.st_mode)) return Reason(EISDIR);
  const mode_t mode = exists && S_ISREG(old.st_mode) ? (old.st_mode & 07777) : NewFileMode();

  const std::string folder = FolderOf(path);
  TemporaryFile temp;
  int error = temp.Create(folder);
  if (error == 0) error = temp.Write(bytes);
  if (error == 0) error = temp.Finish(mode);
  if (error == 0) error = temp.RenameOver(path);
  if (error != 0) return Reason(error);
  SyncFolder(folder);
  return std::nullopt;
}

}  // namespace calc
