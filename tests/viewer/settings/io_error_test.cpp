/*
 * Tests the I/O error record. Record stores a code, Take returns the last recorded code and resets
 * it to 0, and Test raises an IoError that carries the code, its message and an optional path,
 * then clears the record. The file also checks how errno values map onto the small code table, the
 * "I/O error N" text for codes outside it, and the Polish messages WriteFailureMessage builds for
 * failed writes.
 */
#include "viewer/settings/io_error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace vor::viewer {
namespace {

TEST(IoErrorRecord, TakeReturnsTheLastCodeAndClears) {
  IoErrorRecord io;
  io.Record(2);
  // A later Record replaces the earlier code instead of keeping the first one.
  io.Record(103);
  EXPECT_EQ(io.Take(), 103);
  EXPECT_EQ(io.Take(), 0);
}

TEST(IoErrorRecord, TestRaisesTheMessageAndClears) {
  IoErrorRecord io;
  io.Test();  // nothing recorded: nothing raised
  io.Record(IoInvalidNumericInput);
  try {
    io.Test();
    FAIL() << "no IoError raised";
  } catch (const IoError& e) {
    EXPECT_EQ(e.Code(), IoInvalidNumericInput);
    EXPECT_STREQ(e.what(), "Invalid numeric input");
  }
  // Raising also empties the record, so the same failure is not raised a second time.
  EXPECT_EQ(io.Take(), 0);
}

TEST(IoErrorRecord, Messages) {
  // Codes with no message of their own, such as 103, 1005 or 32, fall back to "I/O error" followed
  // by the number.
  const std::pair<std::int32_t, std::string> table[] = {
      {2, "File not found"},
      {3, "Invalid filename"},
      {4, "Too many open files"},
      {5, "File access denied"},
      {100, "Read beyond end of file"},
      {101, "Disk full"},
      {103, "I/O error 103"},
      {104, "I/O error 104"},
      {106, "Invalid numeric input"},
      {1005, "I/O error 1005"},
      {32, "I/O error 32"},
  };
  for (const auto& [code, message] : table) EXPECT_EQ(IoErrorMessage(code), message) << code;
}

TEST(IoErrorRecord, SystemErrorsMapToTheTableOrACodeOfTheirOwn) {
  const std::pair<int, std::int32_t> table[] = {
      {ENOENT, 2}, {ENOTDIR, 3}, {ENAMETOOLONG, 3}, {EMFILE, 4},      {ENFILE, 4},
      {EACCES, 5}, {EPERM, 5},   {EISDIR, 5},       {EWOULDBLOCK, 5}, {ENOSPC, 101},
  };
  for (const auto& [err, code] : table) EXPECT_EQ(IoCodeFromErrno(err), code) << err;
  // Any other cause never borrows the message of one in the table.
  for (const int err : {EIO, EINTR, ESRCH, EBADF, EFBIG, ENXIO}) {
    const std::int32_t code = IoCodeFromErrno(err);
    // Offsetting by kIoErrnoBase keeps these codes apart from table codes such as 2 or 101.
    EXPECT_EQ(code, kIoErrnoBase + err);
    EXPECT_EQ(IoErrorMessage(code), "I/O error " + std::to_string(code));
  }
}

TEST(IoErrorRecord, TestRaisesWithThePathOfTheFile) {
  IoErrorRecord io;
  io.Record(IoDiskFull);
  try {
    io.Test("/opt/vor/Raport.par");
    FAIL() << "no IoError raised";
  } catch (const IoError& e) {
    EXPECT_EQ(e.Code(), IoDiskFull);
    EXPECT_EQ(e.Path(), "/opt/vor/Raport.par");
  }
}

TEST(WriteFailureMessage, SaysInPolishWhatWentWrongAndWhere) {
  // ENOSPC and EDQUOT share the disk-full wording, and EACCES and EROFS share the access wording.
  // An unlisted errno shows the system number, and IoFileNotOpen shows I/O code 103.
  const std::pair<std::int32_t, std::string> table[] = {
      {IoCodeFromErrno(ENOSPC), "Brak miejsca na dysku: /p/Raport.par"},
      {IoCodeFromErrno(EDQUOT), "Brak miejsca na dysku: /p/Raport.par"},
      {IoCodeFromErrno(EFBIG), "Plik przekroczyłby dozwolony rozmiar: /p/Raport.par"},
      {IoCodeFromErrno(EIO), "Błąd zapisu na dysku: /p/Raport.par"},
      {IoCodeFromErrno(EACCES), "Brak dostępu do pliku: /p/Raport.par"},
      {IoCodeFromErrno(EROFS), "Brak dostępu do pliku: /p/Raport.par"},
      {IoCodeFromErrno(ENOENT), "Nie znaleziono folderu pliku: /p/Raport.par"},
      {IoCodeFromErrno(ENAMETOOLONG), "Nieprawidłowa nazwa pliku: /p/Raport.par"},
      {IoCodeFromErrno(EMFILE), "Za dużo otwartych plików: /p/Raport.par"},
      {IoCodeFromErrno(ENXIO), "Nie można zapisać pliku (błąd systemu " + std::to_string(ENXIO) + "): /p/Raport.par"},
      {IoFileNotOpen, "Nie można zapisać pliku (błąd wejścia-wyjścia 103): /p/Raport.par"},
  };
  for (const auto& [code, message] : table) EXPECT_EQ(WriteFailureMessage(code, "/p/Raport.par"), message) << code;
  // With an empty path the message ends without the colon and path.
  EXPECT_EQ(WriteFailureMessage(IoDiskFull, ""), "Brak miejsca na dysku");
}

}  // namespace
}  // namespace vor::viewer
