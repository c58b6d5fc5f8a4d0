/*
 * Holds the shown report as one growing byte buffer and a sorted vector of line start offsets, so
 * a line is found by index or by binary search on an offset. Lines arrive either copied in by
 * AppendLines or written in place through LineRoom and EndLine followed by TextWritten, and both
 * ways end in AnnounceNewLines.
 */
#include "viewer/report/report_text.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace vor::viewer {

void ReportText::Clear() {
  bytes_.reset();
  size_ = 0;
  capacity_ = 0;
  lineStarts_.clear();
  lineStarts_.shrink_to_fit();
  announcedLines_ = 0;
  NotifyCleared();
}

void ReportText::AppendLines(std::string_view lines) {
  if (lines.empty()) return;
  const bool ended = lines.back() == '\n';
  char* out = LineRoom(lines.size() + (ended ? 0 : 1));
  std::memcpy(out, lines.data(), lines.size());
  if (!ended) out[lines.size()] = '\n';
  // Every '\n' but the last starts a line of this batch; the first line starts here.
  const char* const end = out + lines.size() + (ended ? 0 : 1);
  // Example: at size_ 10, "a\nb" is written as "a\nb\n"; this pushes 10, the search over the first
  // three bytes finds the '\n' and pushes 12, and size_ becomes 14.
  lineStarts_.push_back(size_);
  for (const char* p = out; (p = static_cast<const char*>(std::memchr(p, '\n', end - p - 1))) != nullptr;) {
    ++p;
    lineStarts_.push_back(static_cast<std::size_t>(p - bytes_.get()));
  }
  size_ = static_cast<std::size_t>(end - bytes_.get());
  AnnounceNewLines();
}

void ReportText::TextWritten() { AnnounceNewLines(); }

void ReportText::AnnounceNewLines() {
  if (announcedLines_ == lineStarts_.size()) return;
  // The listener gets the index of the first line it was not yet told of.
  NotifyAppended(std::exchange(announcedLines_, lineStarts_.size()));
}

std::string_view ReportText::LineView(std::size_t index) const {
  const std::size_t start = lineStarts_[index];
  const std::size_t next = index + 1 < lineStarts_.size() ? lineStarts_[index + 1] : size_;
  return {bytes_.get() + start, next - start - 1};
}

std::string ReportText::Text(std::size_t from, std::size_t to) const {
  to = std::min(to, size_);
  if (from >= to) return {};
  return {bytes_.get() + from, to - from};
}

std::size_t ReportText::LineAt(std::size_t offset) const {
  // The first start past `offset`, less one, is the line that holds it; an empty text gives 0.
  const auto after = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
  if (after == lineStarts_.begin()) return 0;
  return static_cast<std::size_t>(after - lineStarts_.begin()) - 1;
}

void ReportText::Reserve(std::size_t bytes) {
  if (capacity_ - size_ < bytes) Grow(size_ + bytes);
}

char* ReportText::LineRoom(std::size_t bytes) {
  Reserve(bytes);
  return bytes_.get() + size_;
}

void ReportText::EndLine(const char* end) {
  // The line begins at the old end of the text, where LineRoom's room starts, so each line written
  // there is handed to EndLine before the next one.
  lineStarts_.push_back(size_);
  size_ = static_cast<std::size_t>(end - bytes_.get());
}

// Grows by half again at least, so that appends in many small batches stay linear.
void ReportText::Grow(std::size_t needed) {
  // Example: from capacity 100, needing 120 grows to 150; from capacity 0, exactly the needed size
  // is allocated.
  const std::size_t capacity = std::max(needed, capacity_ + capacity_ / 2);
  auto bytes = std::make_unique_for_overwrite<char[]>(capacity);
  if (size_ != 0) std::memcpy(bytes.get(), bytes_.get(), size_);
  bytes_ = std::move(bytes);
  capacity_ = capacity;
}

}  // namespace vor::viewer
