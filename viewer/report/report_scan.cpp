#include "viewer/report/report_scan.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string_view>
#include <utility>

#include "viewer/report/body_fingerprints.h"
#include "viewer/report/report_body_reader.h"
#include "viewer/settings/io_error.h"

namespace vor::viewer {
namespace {

constexpr char kEndOfData = '\x1A';

// Measures every shown line as the reader writes it into a room of its own, and keeps
// only where it starts, its length and its rows.
class ChunkSink final : public ShownLineSink {
 public:
  explicit ChunkSink(const RowMetrics& metrics) : metrics_(metrics) {}

  char* LineRoom(std::size_t bytes) override {
    if (capacity_ < bytes) {
      room_.reset();  // nothing in it is kept
      capacity_ = std::max(bytes, 2 * capacity_);
      room_ = std::make_unique_for_overwrite<char[]>(capacity_);
    }
    next_ = room_.get();
    return next_;
  }

  void EndLine(std::size_t length, std::uint64_t rawStart) override {
    const std::string_view line(next_, length - 1);
    chunk_.rawStarts.push_back(rawStart);
    chunk_.utf8Lengths.push_back(line.size());
    chunk_.rowCounts.push_back(RowCountOf(line, metrics_));
    chunk_.fingerprints.push_back(LineFingerprint(line));
    next_ += length;
    ++shown_;
  }

  std::size_t LinesInChunk() const { return chunk_.rawStarts.size(); }
  IndexChunk TakeChunk() { return std::exchange(chunk_, {}); }
  std::size_t Shown() const { return shown_; }

 private:
  const RowMetrics& metrics_;
  std::unique_ptr<char[]> room_;
  std::size_t capacity_ = 0;
  char* next_ = nullptr;
  IndexChunk chunk_;
  std::size_t shown_ = 0;
};

class Scanner {
 public:
  Scanner(int fd, const ScanStart& start, const RowMetrics& metrics, const IndexChunkSink& deliver)
      : fd_(fd),
        start_(start),
        sink_(metrics),
        deliver_(deliver),
        offset_(start.offset),
        headerLinesLeft_(start.headerLinesLeft),
        headerLineStart_(start.offset) {}

  ScanResume Run(const std::stop_token& stop);

 private:
  // Skips what is left of the header in `bytes`, which start at file offset `at`, and
  // returns the bytes after it; false when the byte 1A ends the data in the header.
  bool SkipHeader(std::string_view& bytes, std::uint64_t at);
  // Reads and shows the next block; the scan's end when this block ends it.
  std::optional<ScanEnd> NextBlock(std::vector<char>& block);
  void Deliver(std::optional<ScanEnd> end);
  ScanResume Resume(ScanEnd end);

  const int fd_;
  const ScanStart start_;
  ChunkSink sink_;
  const IndexChunkSink& deliver_;
  std::optional<ReportBodyReader> body_;  // once the header is skipped
  FileMark mark_;
  std::uint64_t limit_ = 0;
  std::uint64_t offset_;
  std::uint64_t deliveredAt_ = 0;  // offset_ when the last chunk went out
  int headerLinesLeft_;
  std::uint64_t headerLineStart_;  // of the header line being skipped
  std::size_t keptLines_ = 0;      // shown lines before the unfinished one
  std::int32_t ioCode_ = IoOk;
};

bool Scanner::SkipHeader(std::string_view& bytes, std::uint64_t at) {
  while (headerLinesLeft_ > 0 && !bytes.empty()) {
    const std::size_t end = bytes.find_first_of(std::string_view("\n\x1A", 2));
    if (end == std::string_view::npos) {
      bytes = {};
      return true;
    }
    if (bytes[end] == kEndOfData) return false;
    --headerLinesLeft_;
    at += end + 1;
    headerLineStart_ = at;
    bytes.remove_prefix(end + 1);
  }
  return true;
}

std::optional<ScanEnd> Scanner::NextBlock(std::vector<char>& block) {
  const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(block.size(), limit_ - offset_));
  const ReadAtResult read = ReadAt(fd_, offset_, block.data(), wanted);
  std::string_view bytes(block.data(), read.bytes);
  const std::uint64_t at = offset_;
  offset_ += read.bytes;
  AppendToTail(mark_.tail, block.data(), read.bytes);
  if (headerLinesLeft_ > 0) {
    if (!SkipHeader(bytes, at)) return ScanEnd::EndOfBody;
    if (headerLinesLeft_ == 0) body_.emplace(sink_, headerLineStart_);
  }
  if (body_ && !bytes.empty() && !body_->Feed(bytes)) return ScanEnd::EndOfBody;
  if (read.ioCode != IoOk) {
    ioCode_ = read.ioCode;
    return ScanEnd::IoError;
  }
  if (read.bytes < wanted) return ScanEnd::EndOfData;  // the file is shorter than it was
  return std::nullopt;
}

void Scanner::Deliver(std::optional<ScanEnd> end) {
  IndexChunk chunk = sink_.TakeChunk();
  chunk.consumed = offset_;
  chunk.total = limit_;
  mark_.end = offset_;
  chunk.mark = mark_;
  chunk.end = end;
  chunk.ioCode = ioCode_;
  deliveredAt_ = offset_;
  deliver_(std::move(chunk));
}

ScanResume Scanner::Run(const std::stop_token& stop) {
  const std::optional<FileState> state = StateOf(fd_);
  if (!state) {
    ioCode_ = IoCodeFromErrno(errno);
    Deliver(ScanEnd::IoError);
    return Resume(ScanEnd::IoError);
  }
  mark_ = {state->device, state->inode, state->modifiedNs, offset_, {}};
  limit_ = std::max(state->size, offset_);
  deliveredAt_ = offset_;
  // The bytes before the start, so that a continuation's mark holds them however little it reads.
  const std::uint64_t before = std::min<std::uint64_t>(offset_, kFileMarkTailBytes);
  mark_.tail.resize(before);
  mark_.tail.resize(ReadAt(fd_, offset_ - before, mark_.tail.data(), mark_.tail.size()).bytes);
  if (headerLinesLeft_ <= 0) body_.emplace(sink_, offset_);

  std::vector<char> block(kScanBlockBytes);
  std::optional<ScanEnd> end;
  while (!end) {
    if (stop.stop_requested()) {
      end = ScanEnd::Stopped;
    } else if (offset_ >= limit_) {
      end = ScanEnd::EndOfData;
    } else {
      end = NextBlock(block);
    }
    if (!end && (sink_.LinesInChunk() >= kScanChunkLines || offset_ - deliveredAt_ >= kScanChunkBytes)) {
      Deliver(std::nullopt);
    }
  }
  keptLines_ = sink_.Shown();
  // A last line without its LF is shown like any other, as the loader shows it, but
  // a continuation reads it again whole.
  if (body_ && (end == ScanEnd::EndOfData || end == ScanEnd::IoError)) body_->Finish();
  Deliver(end);
  return Resume(*end);
}

ScanResume Scanner::Resume(ScanEnd end) {
  ScanResume resume;
  resume.mark = mark_;
  resume.mark.end = offset_;
  // A last line that is an end marker stays one however the line goes on.
  resume.bodyEnded = end == ScanEnd::EndOfBody || (body_ && body_->BodyEnded());
  resume.next.bodyLines = start_.bodyLines + keptLines_;
  if (body_) {
    resume.next.offset = body_->UnfinishedLineStart();
    resume.next.headerLinesLeft = 0;
  } else {
    resume.next.offset = headerLineStart_;
    resume.next.headerLinesLeft = headerLinesLeft_;
  }
  return resume;
}

}  // namespace

ScanResume ScanReport(int fd, const ScanStart& start, const RowMetrics& metrics, std::stop_token stop,
                      const IndexChunkSink& deliver) {
  Scanner scanner(fd, start, metrics, deliver);
  return scanner.Run(stop);
}

}  // namespace vor::viewer
