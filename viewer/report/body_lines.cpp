#include "viewer/report/body_lines.h"

#include <fcntl.h>

#include <algorithm>
#include <optional>

#include "viewer/report/report_text_decoder.h"

namespace vor::viewer {
namespace {

// The first read of a long line; each further one is twice as long.
constexpr std::size_t kFirstLongRead = 64 * 1024;

// Where the raw line starting at span[from] ends: its LF or 1A, else `bound`.
std::size_t RawLineEnd(std::string_view span, std::size_t from, std::size_t bound) {
  const std::size_t end = span.substr(0, bound).find_first_of(std::string_view("\n\x1A", 2), from);
  return end == std::string_view::npos ? bound : end;
}

}  // namespace

void BodyLines::Append(std::uint64_t rawStart, std::uint64_t utf8Length) {
  rawStarts_.Append(rawStart);
  utf8Starts_.Append(bytes_);
  bytes_ += utf8Length + 1;
}

void BodyLines::Truncate(std::size_t count) {
  if (count >= LineCount()) return;
  bytes_ = utf8Starts_.At(count);
  rawStarts_.Truncate(count);
  utf8Starts_.Truncate(count);
}

BodyLines BodyLines::Copy() const {
  BodyLines copy;
  // A descriptor of its own: the number of this one may be closed and reused meanwhile.
  if (file_.Valid()) copy.file_ = FileDescriptor(::fcntl(file_.Get(), F_DUPFD_CLOEXEC, 0));
  copy.rawStarts_ = rawStarts_;
  copy.utf8Starts_ = utf8Starts_;
  copy.bytes_ = bytes_;
  copy.mark_ = mark_;
  copy.stale_ = stale_ || (file_.Valid() && !copy.file_.Valid());
  return copy;
}

bool BodyLines::FileUnchanged() {
  const std::optional<FileState> now = StateOf(file_.Get());
  if (!now || now->size < mark_.end) return false;
  if (now->modifiedNs == mark_.modifiedNs) return true;
  // Written to since: appending leaves the bytes before the scanned end as they were.
  if (!TailUnchanged(file_.Get(), mark_)) return false;
  mark_.modifiedNs = now->modifiedNs;
  return true;
}

bool BodyLines::ReadSpan(std::size_t first, std::size_t last) {
  spanStart_ = rawStarts_.At(first);
  span_.resize(static_cast<std::size_t>(RawBound(last - 1) - spanStart_));
  return ReadAt(file_.Get(), spanStart_, span_.data(), span_.size()).bytes == span_.size();
}

bool BodyLines::ReadLongLine(std::size_t line) {
  spanStart_ = rawStarts_.At(line);
  const auto bound = static_cast<std::size_t>(RawBound(line) - spanStart_);
  span_.clear();
  for (std::size_t want = kFirstLongRead; span_.size() < bound; want *= 2) {
    const std::size_t from = span_.size();
    const std::size_t size = std::min(want, bound - from);
    span_.resize(from + size);
    if (ReadAt(file_.Get(), spanStart_ + from, span_.data() + from, size).bytes != size) return false;
    if (span_.find_first_of(std::string_view("\n\x1A", 2), from) != std::string::npos) break;
  }
  return true;
}

bool BodyLines::ShowFromSpan(std::size_t line, std::size_t offset, std::size_t bound, const LineVisitor& visit) {
  const std::string_view raw = std::string_view(span_).substr(offset, RawLineEnd(span_, offset, bound) - offset);
  const std::size_t room = raw.size() * kMaxUtf8BytesPerReportByte + 1;
  if (room_.size() < room) room_.resize(room);
  const ShownLineWriter::Written written = writer_.Write(raw, MarksOf(raw), room_.data());
  // A line that shows otherwise than it was indexed is from another file.
  if (written.fate != LineFate::Shown) return false;
  const auto length = static_cast<std::size_t>(written.end - room_.data()) - 1;
  if (length != LineLength(line)) return false;
  visit(line, std::string_view(room_.data(), length));
  return true;
}

bool BodyLines::Visit(std::size_t first, std::size_t last, const LineVisitor& visit) {
  last = std::min(last, LineCount());
  for (std::size_t line = first; line < last && !stale_;) {
    // As many lines as one read of kSpanBytes holds; a longer line alone.
    const std::uint64_t spanFirst = rawStarts_.At(line);
    std::size_t end = line + 1;
    while (end < last && RawBound(end) - spanFirst <= kSpanBytes) ++end;
    const bool longLine = RawBound(line) - spanFirst > kSpanBytes;
    const bool read = longLine ? ReadLongLine(line) : ReadSpan(line, end);
    if (!read || !FileUnchanged()) {
      stale_ = true;
      break;
    }
    for (; line < end; ++line) {
      const auto offset = static_cast<std::size_t>(rawStarts_.At(line) - spanStart_);
      const std::size_t bound = longLine ? span_.size() : static_cast<std::size_t>(RawBound(line) - spanStart_);
      if (!ShowFromSpan(line, offset, bound, visit)) {
        stale_ = true;
        break;
      }
    }
  }
  // A very long line's bytes are not kept for the next read.
  if (span_.capacity() > 4 * kSpanBytes) span_ = std::string();
  if (room_.capacity() > 4 * kMaxUtf8BytesPerReportByte * kSpanBytes) room_ = std::string();
  return !stale_;
}

}  // namespace vor::viewer
