#pragma once
// The shown report for a report of any size: the banner lines held in memory, then the
// body lines read from the report's file when they are wanted. For each body line only
// where it starts is kept, in the file and in the shown text, and its rows; its text is
// read again and shown again through the same line writer that the scan used. Painting
// a screenful or moving the caret reads a few blocks of lines, kept in a small cache.
//
// The report's file stays open with the model: a report removed, or replaced by a
// rename, stays readable and its text stays on screen. A report rewritten in place is
// never shown half old and half new: the model goes stale and shows empty lines, and
// the window loads the report again.
//
// One thread writes and reads it (the window's); a worker gets a Snapshot.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "viewer/report/body_fingerprints.h"
#include "viewer/report/body_lines.h"
#include "viewer/report/file_descriptor.h"
#include "viewer/report/report_model.h"
#include "viewer/report/report_scan.h"
#include "viewer/report/text_rows.h"

namespace vor::viewer {

// What measuring the rows again away from the window needs: its own copies.
struct IndexedReportSnapshot {
  std::vector<std::string> banner;
  BodyLines body;
};

class IndexedReport final : public ReportModel {
 public:
  // Decoded lines are cached in blocks of kBlockLines lines, at most kCachedBlocks of them.
  static constexpr std::size_t kBlockLines = 64;
  static constexpr std::size_t kCachedBlocks = 8;

  IndexedReport() = default;
  // The lines of a snapshot, read over its own descriptor: a search on a worker reads
  // them there, sharing nothing with the window's model. Rows are not measured.
  explicit IndexedReport(IndexedReportSnapshot snapshot);

  std::size_t LineCount() const override { return banner_.size() + body_.LineCount(); }
  std::size_t Size() const override { return bannerBytes_ + static_cast<std::size_t>(body_.Bytes()); }
  std::size_t LineStart(std::size_t line) const override;
  std::size_t LineAt(std::size_t offset) const override;
  std::string Line(std::size_t line) const override;
  std::string Text(std::size_t from, std::size_t to) const override;
  const RowIndex* MeasuredRows() const override { return &rows_; }
  std::optional<std::uint64_t> FingerprintThrough(std::size_t line) const override;

  // Every line gone and the file closed; rows are measured with the same metrics.
  void Clear();
  // The same, rows measured with `metrics` from now on (the scan's).
  void Clear(RowMetrics metrics);
  // The report's file, which body lines are read from; the model keeps it open.
  void SetFile(FileDescriptor file);
  // The banner, before any body line.
  void SetBanner(std::vector<std::string> lines);
  // Body lines a scan found, after those already there.
  void Append(const IndexChunk& chunk);
  // Keeps the first `lineCount` lines (banner included), before a continuation's
  // chunks; the next Append tells the listener that the lines from here on are new,
  // even when there are none (the line read again may no longer be shown).
  void TruncateTo(std::size_t lineCount);
  // Rows measured again for other metrics (MeasureRows); lines added since it was
  // measured are measured here, and lines since taken away dropped.
  void ReplaceRows(RowIndex rows);

  std::size_t BannerLineCount() const { return banner_.size(); }
  // The file no longer holds the lines read from it: body lines show empty.
  bool Stale() const { return body_.Stale(); }
  // Called once when the model goes stale, from whatever read found it.
  void SetStaleHandler(std::function<void()> handler) { staleHandler_ = std::move(handler); }

  IndexedReportSnapshot Snapshot() const;

 private:
  struct CachedBlock {
    std::size_t block = std::numeric_limits<std::size_t>::max();
    std::uint64_t lastUse = 0;
    std::vector<std::string> lines;
  };

  // The block's lines, cached; nullptr when the model is stale.
  const std::vector<std::string>* BlockOf(std::size_t block) const;
  // Forgets cached blocks from `block` on.
  void ForgetBlocksFrom(std::size_t block) const;
  // The body lines [first, last) to `visit`, straight from the file; notes going stale.
  void VisitBody(std::size_t first, std::size_t last, const BodyLines::LineVisitor& visit) const;

  std::vector<std::string> banner_;
  std::vector<std::size_t> bannerStarts_;
  std::size_t bannerBytes_ = 0;
  mutable BodyLines body_;
  RowIndex rows_;
  BodyFingerprints fingerprints_;
  std::size_t firstChanged_ = std::numeric_limits<std::size_t>::max();  // since the last notice
  std::function<void()> staleHandler_;
  mutable bool staleNoticed_ = false;
  mutable std::array<CachedBlock, kCachedBlocks> cache_;
  mutable std::uint64_t uses_ = 0;
};

// The rows of every line of the snapshot for `metrics`, banner included; nullopt when
// stopped or when the lines went stale. Runs on a worker over the snapshot's own file.
std::optional<RowIndex> MeasureRows(IndexedReportSnapshot snapshot, const RowMetrics& metrics,
                                    const std::stop_token& stop);

}  // namespace vor::viewer
