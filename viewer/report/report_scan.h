#pragma once
// A scan of a report file's body, run away from the window: the 14 header lines
// skipped as the loader skips them, then every body line shown through the body reader,
// and for each shown line where its raw line starts in the file, its UTF-8 length and
// its rows. Nothing of the text itself is kept. The scan reads with pread up to the
// size the file had when it began, and can be stopped; it hands out what it found in
// chunks, and ends with where a later scan of the same file would go on.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <vector>

#include "viewer/report/file_mark.h"
#include "viewer/report/report_loader.h"
#include "viewer/report/text_rows.h"

namespace vor::viewer {

// A chunk is handed out once it holds this many lines or this many more bytes of the
// file were read, and at the end.
inline constexpr std::size_t kScanChunkLines = 64 * 1024;
inline constexpr std::uint64_t kScanChunkBytes = 4 * 1024 * 1024;
// Bytes read from the file at a time; the stop request is looked at between them.
inline constexpr std::size_t kScanBlockBytes = 256 * 1024;

enum class ScanEnd {
  EndOfData,  // the size the file had when the scan began
  EndOfBody,  // an end marker or the byte 1A: nothing after it is ever shown
  Stopped,
  IoError,
};

// Shown body lines found by a scan, in order, and how far it has got.
struct IndexChunk {
  std::vector<std::uint64_t> rawStarts;     // file offset of each line's raw line
  std::vector<std::uint64_t> utf8Lengths;   // of each shown line, without its '\n'
  std::vector<std::uint64_t> rowCounts;     // of each shown line, for the scan's metrics
  std::vector<std::uint64_t> fingerprints;  // of each shown line's text (LineFingerprint)
  std::uint64_t consumed = 0;               // bytes of the file read so far, from its start
  std::uint64_t total = 0;                  // bytes the scan reads at most
  FileMark mark;                            // of the bytes read so far
  std::optional<ScanEnd> end;               // on the last chunk only
  std::int32_t ioCode = 0;                  // with ScanEnd::IoError
};

// Where a scan begins.
struct ScanStart {
  std::uint64_t offset = 0;                 // a line's first byte
  int headerLinesLeft = ReportHeaderLines;  // header lines still to skip from `offset`
  std::size_t bodyLines = 0;                // shown body lines before `offset`
};

// What a later scan of the same file needs to go on where this one ended.
struct ScanResume {
  // The line no LF has ended yet, which a continuation reads again whole (the scan
  // showed it as the last line); bodyLines counts the lines before it.
  ScanStart next;
  bool bodyEnded = false;  // an end marker or 1A was reached: nothing more is ever read
  FileMark mark;           // of the bytes scanned
};

using IndexChunkSink = std::function<void(IndexChunk)>;

// Scans the report open as `fd` from `start`, measuring rows with `metrics`, handing
// the chunks to `deliver` (the last one has `end` set), until the data ends, the body
// ends, `stop` is requested or a read fails. A failed read keeps the lines before it.
ScanResume ScanReport(int fd, const ScanStart& start, const RowMetrics& metrics, std::stop_token stop,
                      const IndexChunkSink& deliver);

}  // namespace vor::viewer
