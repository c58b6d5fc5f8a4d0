/*
 * Checks the path itself first, then leaves the write to the atomic file writer and turns the
 * error number it returns into a reason for the user; a null result means the file was written.
 */
#include "calculator/window/write_journal_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "common/files/embedded_nul.h"
#include "common/files/write_file_atomically.h"

namespace vor::calc {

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

}  // namespace

std::optional<std::string> WriteJournalFile(const std::string& path, std::string_view bytes) {
  // An empty path, or one holding a NUL, cannot reach the system calls whole, so both are reported
  // as a missing directory.
  if (path.empty() || vor::files::HasEmbeddedNul(path)) return Reason(ENOENT);
  if (path.back() == '/') return Reason(EISDIR);
  struct stat old {};
  // lstat does not follow a symbolic link, so a link at the path is not taken for a directory
  // here; a failed lstat, as for a new name, goes on to the write.
  if (::lstat(path.c_str(), &old) == 0 && S_ISDIR(old.st_mode)) return Reason(EISDIR);
  if (const int error = vor::files::WriteFileAtomically(path, bytes); error != 0) return Reason(error);
  return std::nullopt;
}

}  // namespace vor::calc
