#include "viewer/report/stream_report.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QLocale>
#include <array>
#include <cerrno>
#include <cstring>
#include <limits>
#include <string>

#include "viewer/report/report_banner.h"
#include "viewer/report/report_body_pieces.h"
#include "viewer/settings/io_error.h"
#include "viewer/settings/open_locked.h"
#include "viewer/settings/task_names.h"

namespace vor::viewer {
namespace {

constexpr char kEndOfData = '\x1A';

// The open report file, read at any offset from either thread.
class DescriptorBytes final : public ReportBytes {
 public:
  explicit DescriptorBytes(int descriptor) : descriptor_(descriptor) {}

  Read ReadAt(std::uint64_t offset, std::span<char> into) override {
    ssize_t got = 0;
    do {
      got = ::pread(descriptor_, into.data(), into.size(), static_cast<off_t>(offset));
    } while (got < 0 && errno == EINTR);
    if (got < 0) return {0, IoCodeFromErrno(errno)};
    return {static_cast<std::size_t>(got), 0};
  }

 private:
  int descriptor_;
};

// Only what the file holds at the open is read: a report that the solver keeps
// appending to would otherwise be read forever. Unknown: read to the end of the data.
std::uint64_t LengthAtOpen(int descriptor) {
  struct stat st {};
  if (::fstat(descriptor, &st) != 0) return std::numeric_limits<std::uint64_t>::max();
  return static_cast<std::uint64_t>(st.st_size);
}

// Where the body starts: after the solver's header lines.
struct HeaderEnd {
  std::uint64_t bodyStart = 0;  // `end` when the data ends within the header
  std::int32_t error = 0;
};

HeaderEnd SkipHeader(ReportBytes& bytes, std::uint64_t end) {
  std::array<char, 64 * 1024> block;
  int lines = 0;
  for (std::uint64_t offset = 0; offset < end;) {
    const auto size = static_cast<std::size_t>(std::min<std::uint64_t>(block.size(), end - offset));
    const ReportBytes::Read got = bytes.ReadAt(offset, {block.data(), size});
    if (got.error != 0) return {end, got.error};
    if (got.bytes == 0) break;
    // The byte 1A ends the data, in the header too.
    const void* endOfData = std::memchr(block.data(), kEndOfData, got.bytes);
    const char* const stop = endOfData ? static_cast<const char*>(endOfData) : block.data() + got.bytes;
    for (const char* at = block.data(); at < stop; ++at) {
      at = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(stop - at)));
      if (at == nullptr) break;
      if (++lines == ReportHeaderLines) return {offset + static_cast<std::uint64_t>(at - block.data()) + 1, 0};
    }
    if (endOfData) break;
    offset += got.bytes;
  }
  return {end, 0};
}

}  // namespace

std::int32_t StreamReport(ViewerState& state, ReportOutput& output, const LocalClock& clock) {
  const std::string reportName = ReportNameOnDisk(state);
  if (!TaskFileExists(state, reportName)) return -1;
  // The result is what goes wrong with this reading, not a failure left over from before.
  IoErrorRecord& io = state.IoResult;
  io.Take();
  const LockedFile file = OpenLocked(state.TaskDir + reportName, O_RDONLY, OpenPurpose::UseTheFile, io);
  output.Clear();
  output.AppendLines(ReportBannerText(state.TaskName, clock(), QLocale::system()));
  if (file.outcome != LockedFile::Outcome::Locked) {
    io.Take();
    return IoFileNotOpen;  // what the loader's reads and close of the unopened file end with
  }

  const std::uint64_t end = LengthAtOpen(file.descriptor);
  ::posix_fadvise(file.descriptor, 0, 0, POSIX_FADV_SEQUENTIAL);
  DescriptorBytes bytes(file.descriptor);
  const HeaderEnd header = SkipHeader(bytes, end);
  if (header.error != 0) io.Record(header.error);
  if (const std::int32_t error = ReadBodyInPieces(bytes, header.bodyStart, end, output); error != 0) {
    io.Record(error);
  }
  if (::close(file.descriptor) != 0 && errno != EINTR) io.Record(IoCodeFromErrno(errno));
  return io.Take();
}

}  // namespace vor::viewer
