/*
 * Serves the report's lines from two parts: banner lines held in memory, with their byte starts in
 * bannerStarts_, and body lines whose starts come from body_ and whose text is read from the file
 * when asked for. Body offsets are body_'s own offsets shifted by bannerBytes_. Line and short
 * Text ranges go through a small least-recently-used cache of decoded blocks, and longer ranges go
 * straight through VisitBody. VisitBody is also where a stale file is first noticed. TruncateTo
 * records the first changed line, and the next Append notifies from there.
 */
#include "viewer/report/indexed_report.h"

#include <algorithm>
#include <utility>

namespace vor::viewer {
namespace {

// Body lines measured between two looks at the stop request.
constexpr std::size_t kMeasureGroupLines = 4096;

}  // namespace

std::size_t IndexedReport::LineStart(std::size_t line) const {
  if (line < banner_.size()) return bannerStarts_[line];
  return bannerBytes_ + static_cast<std::size_t>(body_.LineStart(line - banner_.size()));
}

std::size_t IndexedReport::LineAt(std::size_t offset) const {
  if (LineCount() == 0) return 0;
  if (offset >= bannerBytes_ && body_.LineCount() > 0) return banner_.size() + body_.LineAt(offset - bannerBytes_);
  const auto after = std::upper_bound(bannerStarts_.begin(), bannerStarts_.end(), offset);
  return static_cast<std::size_t>(after - bannerStarts_.begin()) - 1;
}

std::string IndexedReport::Line(std::size_t line) const {
  if (line < banner_.size()) return banner_[line];
  const std::size_t bodyLine = line - banner_.size();
  const std::vector<std::string>* lines = BlockOf(bodyLine / kBlockLines);
  // A stale model shows the line empty.
  if (lines == nullptr) return {};
  return (*lines)[bodyLine % kBlockLines];
}

std::string IndexedReport::Text(std::size_t from, std::size_t to) const {
  to = std::min(to, Size());
  if (from >= to) return {};
  std::string text;
  text.reserve(to - from);
  // Each line with its '\n', the part of it within [from, to).
  const auto add = [&](std::size_t start, std::string_view line) {
    // end counts the '\n'; lo and hi bound the cut inside the line. A 4-byte line at 10 with [12,
    // 15) gives lo 2 and hi 5, so bytes 2 and 3 and the '\n' are taken.
    const std::size_t end = start + line.size() + 1;
    const std::size_t lo = std::max(from, start) - start;
    const std::size_t hi = std::min(to, end) - start;
    if (lo < line.size()) text.append(line.substr(lo, std::min(hi, line.size()) - lo));
    if (hi == line.size() + 1) text.push_back('\n');
  };
  std::size_t line = LineAt(from);
  for (; line < banner_.size() && bannerStarts_[line] < to; ++line) add(bannerStarts_[line], banner_[line]);
  // Stops once the range ends inside the banner or there is no body to read.
  if (line < banner_.size() || body_.LineCount() == 0 || to <= bannerBytes_) return text;
  const std::size_t first = line - banner_.size();
  // last is one past the body line that holds the final byte, to - 1.
  const std::size_t last = body_.LineAt(to - 1 - bannerBytes_) + 1;
  const auto addBodyLine = [&](std::size_t bodyLine, std::string_view shown) {
    add(bannerBytes_ + static_cast<std::size_t>(body_.LineStart(bodyLine)), shown);
  };
  // A few lines, as a row or a word is read, come from the cache: painting and moving
  // the caret read them again and again, and one of them may be megabytes long.
  if (last / kBlockLines - first / kBlockLines < kCachedBlocks / 2) {
    for (std::size_t bodyLine = first; bodyLine < last; ++bodyLine) {
      const std::vector<std::string>* lines = BlockOf(bodyLine / kBlockLines);
      // A stale block ends the text with what was gathered so far.
      if (lines == nullptr) return text;
      addBodyLine(bodyLine, (*lines)[bodyLine % kBlockLines]);
    }
    return text;
  }
  // Straight from the file: a long selection need not go through the cache.
  VisitBody(first, last, addBodyLine);
  return text;
}

IndexedReport::IndexedReport(IndexedReportSnapshot snapshot) {
  SetBanner(std::move(snapshot.banner));
  body_ = std::move(snapshot.body);
}

// Keeps the current row metrics.
void IndexedReport::Clear() { Clear(rows_.Metrics()); }

void IndexedReport::Clear(RowMetrics metrics) {
  banner_.clear();
  bannerStarts_.clear();
  bannerBytes_ = 0;
  body_ = BodyLines();
  rows_.Reset(std::move(metrics));
  fingerprints_.Clear();
  // max means no lines were taken away since the last notice.
  firstChanged_ = std::numeric_limits<std::size_t>::max();
  staleNoticed_ = false;
  ForgetBlocksFrom(0);
  NotifyCleared();
}

void IndexedReport::SetFile(FileDescriptor file) { body_.SetFile(std::move(file)); }

void IndexedReport::SetBanner(std::vector<std::string> lines) {
  // Listeners hear of lines from the old count on.
  const std::size_t first = LineCount();
  for (std::string& line : lines) {
    bannerStarts_.push_back(bannerBytes_);
    bannerBytes_ += line.size() + 1;
    rows_.AppendLine(line);
    banner_.push_back(std::move(line));
  }
  NotifyAppended(first);
}

void IndexedReport::Append(const IndexChunk& chunk) {
  // A truncation since the last notice moves the first changed line back to where it cut.
  const std::size_t first = std::min(firstChanged_, LineCount());
  for (std::size_t i = 0; i < chunk.rawStarts.size(); ++i) {
    body_.Append(chunk.rawStarts[i], chunk.utf8Lengths[i]);
    rows_.AppendRows(static_cast<std::size_t>(chunk.rowCounts[i]));
    fingerprints_.Append(chunk.fingerprints[i]);
  }
  body_.SetMark(chunk.mark);
  // Lines taken away and not read again (an unfinished line that the filter now drops)
  // are news too: the view learns the count from here on.
  const bool changed = first < LineCount() || firstChanged_ != std::numeric_limits<std::size_t>::max();
  firstChanged_ = std::numeric_limits<std::size_t>::max();
  if (changed) NotifyAppended(first);
}

void IndexedReport::TruncateTo(std::size_t lineCount) {
  if (lineCount >= LineCount()) return;
  // A count inside the banner keeps the whole banner and drops every body line; the banner itself
  // is never cut.
  const std::size_t bodyLines = std::max(lineCount, banner_.size()) - banner_.size();
  body_.Truncate(bodyLines);
  rows_.TruncateLines(banner_.size() + bodyLines);
  fingerprints_.Truncate(bodyLines);
  // Cached blocks from the cut block on may hold dropped lines.
  ForgetBlocksFrom(bodyLines / kBlockLines);
  // No notice here: the next Append sends it, from this line.
  firstChanged_ = std::min(firstChanged_, banner_.size() + bodyLines);
}

void IndexedReport::ReplaceRows(RowIndex rows) {
  // Rows measured on a snapshot may cover lines taken away since, or lack banner and body lines
  // added since.
  rows.TruncateLines(LineCount());
  for (std::size_t line = rows.LineCount(); line < banner_.size(); ++line) rows.AppendLine(banner_[line]);
  if (rows.LineCount() < LineCount()) {
    VisitBody(rows.LineCount() - banner_.size(), body_.LineCount(),
              [&](std::size_t, std::string_view shown) { rows.AppendLine(shown); });
    // Stale lines show empty: one row each.
    while (rows.LineCount() < LineCount()) rows.AppendRows(1);
  }
  rows_ = std::move(rows);
}

std::optional<std::uint64_t> IndexedReport::FingerprintThrough(std::size_t line) const {
  return fingerprints_.Through(line < banner_.size() ? 0 : line - banner_.size());
}

IndexedReportSnapshot IndexedReport::Snapshot() const { return {banner_, body_.Copy()}; }

// Least recently used: the slot with the smallest lastUse is replaced. Empty slots have lastUse 0,
// so they are taken first.
const std::vector<std::string>* IndexedReport::BlockOf(std::size_t block) const {
  const std::size_t first = block * kBlockLines;
  const std::size_t last = std::min(first + kBlockLines, body_.LineCount());
  CachedBlock* oldest = &cache_[0];
  for (CachedBlock& cached : cache_) {
    // A block cached before lines were added to it is read again.
    if (cached.block == block && cached.lines.size() == last - first) {
      cached.lastUse = ++uses_;
      return &cached.lines;
    }
    if (cached.lastUse < oldest->lastUse) oldest = &cached;
  }
  std::vector<std::string> lines;
  lines.reserve(last - first);
  VisitBody(first, last, [&](std::size_t, std::string_view shown) { lines.emplace_back(shown); });
  // Fewer lines than asked means the file went stale, and nothing is cached.
  if (lines.size() != last - first) return nullptr;
  *oldest = {block, ++uses_, std::move(lines)};
  return &oldest->lines;
}

void IndexedReport::ForgetBlocksFrom(std::size_t block) const {
  for (CachedBlock& cached : cache_) {
    if (cached.block >= block) cached = {};
  }
}

void IndexedReport::VisitBody(std::size_t first, std::size_t last, const BodyLines::LineVisitor& visit) const {
  // Visit returning false means the file no longer holds the lines. Only the first such read
  // clears the cache and calls the handler.
  if (body_.Visit(first, last, visit) || staleNoticed_) return;
  staleNoticed_ = true;
  ForgetBlocksFrom(0);
  if (staleHandler_) staleHandler_();
}

std::optional<RowIndex> MeasureRows(IndexedReportSnapshot snapshot, const RowMetrics& metrics,
                                    const std::stop_token& stop) {
  RowIndex rows;
  rows.Reset(metrics);
  for (const std::string& line : snapshot.banner) rows.AppendLine(line);
  const BodyLines::LineVisitor measure = [&](std::size_t, std::string_view shown) { rows.AppendLine(shown); };
  const std::size_t count = snapshot.body.LineCount();
  for (std::size_t first = 0; first < count; first += kMeasureGroupLines) {
    // The stop is checked between groups, so a stop waits for at most kMeasureGroupLines lines.
    if (stop.stop_requested()) return std::nullopt;
    if (!snapshot.body.Visit(first, std::min(count, first + kMeasureGroupLines), measure)) return std::nullopt;
  }
  return rows;
}

}  // namespace vor::viewer
