/*
 * Maps errno values to the record's codes, and codes to English exception text or Polish
 * write-failure text. Codes with no entry of their own fall back to generic text. Codes taken from
 * errno are recognised by lying above kIoErrnoBase, so their errno can be shown again.
 */
#include "viewer/settings/io_error.h"

#include <cerrno>

namespace vor::viewer {

std::int32_t IoCodeFromErrno(int err) {
  switch (err) {
    case ENOENT: return IoFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return IoInvalidFileName;
    case EMFILE:
    case ENFILE: return IoTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ETXTBSY:
    case EWOULDBLOCK:  // a lock held by another program: the file is in use
      return IoAccessDenied;
    case ENOSPC:
    case EDQUOT: return IoDiskFull;
    // An unlisted errno is offset, so an errno of 9 is recorded as 1009.
    default: return kIoErrnoBase + err;
  }
}

std::string IoErrorMessage(std::int32_t code) {
  switch (code) {
    case IoFileNotFound: return "File not found";
    case IoInvalidFileName: return "Invalid filename";
    case IoTooManyOpenFiles: return "Too many open files";
    case IoAccessDenied: return "File access denied";
    case IoReadBeyondEnd: return "Read beyond end of file";
    case IoDiskFull: return "Disk full";
    case IoInvalidNumericInput: return "Invalid numeric input";
    // Codes without their own text, such as IoFileNotOpen, read "I/O error 103".
    default: return "I/O error " + std::to_string(code);
  }
}

namespace {

std::string WriteFailureCause(std::int32_t code) {
  switch (code) {
    case IoDiskFull: return "Brak miejsca na dysku";
    case IoAccessDenied: return "Brak dostępu do pliku";
    case IoFileNotFound: return "Nie znaleziono folderu pliku";
    case IoInvalidFileName: return "Nieprawidłowa nazwa pliku";
    case IoTooManyOpenFiles: return "Za dużo otwartych plików";
    // These labels match only because IoCodeFromErrno offset the errno by kIoErrnoBase before
    // recording it.
    case kIoErrnoBase + EFBIG: return "Plik przekroczyłby dozwolony rozmiar";
    case kIoErrnoBase + EIO: return "Błąd zapisu na dysku";
    default: break;
  }
  // An offset code shows its errno again, so 1009 gives "błąd systemu 9". Any other code, such as
  // 103, is shown as it stands.
  if (code > kIoErrnoBase) return "Nie można zapisać pliku (błąd systemu " + std::to_string(code - kIoErrnoBase) + ")";
  return "Nie można zapisać pliku (błąd wejścia-wyjścia " + std::to_string(code) + ")";
}

}  // namespace

std::string WriteFailureMessage(std::int32_t code, std::string_view path) {
  std::string message = WriteFailureCause(code);
  if (!path.empty()) {
    message += ": ";
    message += path;
  }
  return message;
}

// what() holds only IoErrorMessage's text; the path is kept apart and is never part of it.
IoError::IoError(std::int32_t code, std::string_view path)
    : std::runtime_error(IoErrorMessage(code)), code_(code), path_(path) {}

void IoErrorRecord::Test(std::string_view path) {
  // Take clears the record before the throw, so one failure raises only once; IoOk returns
  // quietly.
  const std::int32_t code = Take();
  if (code != IoOk) throw IoError(code, path);
}

}  // namespace vor::viewer
