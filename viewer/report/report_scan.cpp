#include "viewer/report/report_scan.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>
#include <system_error>
#include <thread>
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
  explicit ChunkSink(const RowMetrics& metrics) : metrics_(metrics) { Reserve(); }

  char* LineRoom(std::size_t bytes) override {
    if (capacity_ < bytes) {
      room_.reset();  // nothing in it is kept
      capacity_ = std::max(bytes, 2 * capacity_);
      room_ = std::make_unique_for_overwrite<char[]>(capacity_);
    }
    next_ = room_.get();
    return next_;
  }

  void EndLine(std::size_t length, std::uint64_t rawStart, const LineMarks& marks) override {
    const std::string_view line(next_, length - 1);
    chunk_.rawStarts.push_back(rawStart);
    chunk_.utf8Lengths.push_back(line.size());
    chunk_.rowCounts.push_back(RowCountOf(line, metrics_, marks.tab));
    chunk_.fingerprints.push_back(LineFingerprint(line));
    next_ += length;
    ++shown_;
  }

  std::size_t LinesInChunk() const { return chunk_.rawStarts.size(); }
  IndexChunk TakeChunk() {
    IndexChunk taken = std::exchange(chunk_, {});
    Reserve();
    return taken;
  }
  std::size_t Shown() const { return shown_; }

 private:
  // Room for a whole chunk at once: a chunk grown line by line is copied again and
  // again, and its pages touched twice. Room never written to takes no memory.
  void Reserve() {
    chunk_.rawStarts.reserve(kScanChunkLines);
    chunk_.utf8Lengths.reserve(kScanChunkLines);
    chunk_.rowCounts.reserve(kScanChunkLines);
    chunk_.fingerprints.reserve(kScanChunkLines);
  }

  const RowMetrics& metrics_;
  std::unique_ptr<char[]> room_;
  std::size_t capacity_ = 0;
  char* next_ = nullptr;
  IndexChunk chunk_;
  std::size_t shown_ = 0;
};

class Scanner {
 public:
  // Reads up to `limit` at most (the file's size when it is less).
  Scanner(int fd, const ScanStart& start, const RowMetrics& metrics, const IndexChunkSink& deliver,
          std::uint64_t limit = std::numeric_limits<std::uint64_t>::max())
      : maxLimit_(limit),
        fd_(fd),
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

  const std::uint64_t maxLimit_;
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
  limit_ = std::max(std::min(state->size, maxLimit_), offset_);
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

// A fresh scan of a large report reads its body in pieces on two threads. A piece
// starts just after a line end, so it is a body of its own for a scanner; the thread
// that called the scan hands the pieces' chunks out in the file's order, and none after
// the piece that ended the body. Few pieces are held at a time: memory stays small.
constexpr std::uint64_t kPieceBytes = 2 * 1024 * 1024;
constexpr std::size_t kMaxHeldPieces = 4;
constexpr std::size_t kHeaderReadBytes = 64 * 1024;

// Where the body starts, after the header's lines; nullopt when they are not all in
// the file's first bytes, or the data ends in them (one scanner then reads it all).
std::optional<std::uint64_t> BodyStartOf(int fd) {
  std::vector<char> head(kHeaderReadBytes);
  const ReadAtResult read = ReadAt(fd, 0, head.data(), head.size());
  if (read.ioCode != IoOk) return std::nullopt;
  const std::string_view bytes(head.data(), read.bytes);
  std::size_t at = 0;
  for (int line = 0; line < ReportHeaderLines; ++line) {
    const std::size_t end = bytes.find_first_of(std::string_view("\n\x1A", 2), at);
    if (end == std::string_view::npos || bytes[end] == kEndOfData) return std::nullopt;
    at = end + 1;
  }
  return at;
}

// The pieces' starts: the body's, then just after the first LF from every kPieceBytes
// on. Whatever cannot be read is left to the piece before, whose scanner meets it.
std::vector<std::uint64_t> PieceStarts(int fd, std::uint64_t bodyStart, std::uint64_t limit) {
  std::vector<std::uint64_t> starts{bodyStart};
  std::array<char, 4096> bytes{};
  for (std::uint64_t nominal = bodyStart + kPieceBytes; nominal < limit; nominal += kPieceBytes) {
    if (nominal < starts.back()) continue;  // a long line has gone past it
    std::uint64_t at = nominal;
    for (;;) {
      const auto size = static_cast<std::size_t>(std::min<std::uint64_t>(bytes.size(), limit - at));
      const ReadAtResult read = at < limit ? ReadAt(fd, at, bytes.data(), size) : ReadAtResult{};
      if (read.ioCode != IoOk || read.bytes == 0) return starts;
      if (const void* lf = std::memchr(bytes.data(), '\n', read.bytes)) {
        const auto next = at + static_cast<std::uint64_t>(static_cast<const char*>(lf) - bytes.data()) + 1;
        if (next < limit) starts.push_back(next);
        break;
      }
      at += read.bytes;
    }
  }
  return starts;
}

struct Piece {
  std::vector<IndexChunk> chunks;
  ScanResume resume;  // its lines counted from the piece's start
  ScanEnd end = ScanEnd::EndOfData;
  bool last = false;  // no piece after it is to be shown: the body or the data ended in it
};

class PieceScan {
 public:
  PieceScan(int fd, std::vector<std::uint64_t> starts, std::uint64_t limit, const RowMetrics& metrics,
            std::stop_token stop, const IndexChunkSink& deliver)
      : fd_(fd),
        starts_(std::move(starts)),
        limit_(limit),
        metrics_(metrics),
        stop_(std::move(stop)),
        deliver_(deliver) {}

  ScanResume Run() {
    std::jthread helper;
    try {
      helper = std::jthread([this] { HelpRead(); });
    } catch (const std::system_error&) {
      // No second thread to be had: this one reads every piece.
    }
    const ScanResume resume = ReadAndHandOut();
    {
      const std::scoped_lock lock(mutex_);
      over_ = true;
    }
    changed_.notify_all();
    return resume;
  }

 private:
  Piece Read(std::size_t index) {
    Piece piece;
    const bool last = index + 1 == starts_.size();
    const ScanStart start{.offset = starts_[index], .headerLinesLeft = 0, .bodyLines = 0};
    const IndexChunkSink keep = [&](IndexChunk chunk) { piece.chunks.push_back(std::move(chunk)); };
    Scanner scanner(fd_, start, metrics_, keep, last ? limit_ : starts_[index + 1]);
    piece.resume = scanner.Run(stop_);
    piece.end = *piece.chunks.back().end;
    // A file cut shorter while it is read ends its data in the piece too.
    piece.last = last || piece.end != ScanEnd::EndOfData || piece.resume.mark.end < starts_[index + 1];
    return piece;
  }

  // The other thread: reads the pieces it claims, waiting while too many are held.
  void HelpRead() {
    for (;;) {
      std::size_t index = 0;
      {
        std::unique_lock lock(mutex_);
        if (over_ || claimed_ == starts_.size()) return;
        index = claimed_++;
        changed_.wait(lock, [&] { return over_ || index < handedOut_ + kMaxHeldPieces; });
        if (over_) return;
      }
      Piece piece = Read(index);
      {
        const std::scoped_lock lock(mutex_);
        held_.emplace(index, std::move(piece));
      }
      changed_.notify_all();
    }
  }

  // The calling thread: hands out the next piece when it is there, and reads one
  // itself while it waits, as long as not too many are held.
  ScanResume ReadAndHandOut() {
    std::size_t linesBefore = 0;
    std::optional<ScanResume> handedOutTo;  // where the pieces handed out so far end
    for (;;) {
      // Stopped: nothing more goes out, whatever has been read meanwhile.
      if (handedOutTo && stop_.stop_requested()) return Stopped(*handedOutTo);
      std::optional<Piece> next;
      std::optional<std::size_t> toRead;
      {
        std::unique_lock lock(mutex_);
        if (auto found = held_.find(handedOut_); found != held_.end()) {
          next = std::move(found->second);
          held_.erase(found);
        } else if (claimed_ < starts_.size() && claimed_ < handedOut_ + kMaxHeldPieces) {
          toRead = claimed_++;
        } else {
          changed_.wait(lock, [&] { return held_.contains(handedOut_); });
          continue;
        }
      }
      if (toRead) {
        Piece piece = Read(*toRead);
        {
          const std::scoped_lock lock(mutex_);
          held_.emplace(*toRead, std::move(piece));
        }
        continue;
      }
      const bool ends = next->last;
      const std::size_t linesOfPiece = LinesOf(*next);
      for (IndexChunk& chunk : next->chunks) {
        chunk.total = limit_;
        if (!ends) chunk.end.reset();
        deliver_(std::move(chunk));
      }
      {
        const std::scoped_lock lock(mutex_);
        ++handedOut_;
      }
      changed_.notify_all();
      ScanResume resume = next->resume;
      resume.next.bodyLines += linesBefore;
      if (ends) return resume;
      handedOutTo = resume;
      linesBefore += linesOfPiece;
    }
  }

  // The last chunk of a scan stopped after the pieces that `resume` ends.
  ScanResume Stopped(const ScanResume& resume) {
    IndexChunk chunk;
    chunk.consumed = resume.mark.end;
    chunk.total = limit_;
    chunk.mark = resume.mark;
    chunk.end = ScanEnd::Stopped;
    deliver_(std::move(chunk));
    return resume;
  }

  static std::size_t LinesOf(const Piece& piece) {
    std::size_t lines = 0;
    for (const IndexChunk& chunk : piece.chunks) lines += chunk.rawStarts.size();
    return lines;
  }

  const int fd_;
  const std::vector<std::uint64_t> starts_;
  const std::uint64_t limit_;
  const RowMetrics& metrics_;
  const std::stop_token stop_;
  const IndexChunkSink& deliver_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::map<std::size_t, Piece> held_;
  std::size_t claimed_ = 0;    // pieces taken to be read
  std::size_t handedOut_ = 0;  // pieces handed out, in order
  bool over_ = false;
};

}  // namespace

ScanResume ScanReport(int fd, const ScanStart& start, const RowMetrics& metrics, std::stop_token stop,
                      const IndexChunkSink& deliver) {
  const bool fresh = start.offset == 0 && start.headerLinesLeft == ReportHeaderLines && start.bodyLines == 0;
  const std::optional<FileState> state = fresh ? StateOf(fd) : std::nullopt;
  const std::optional<std::uint64_t> bodyStart = state ? BodyStartOf(fd) : std::nullopt;
  if (bodyStart && state->size > *bodyStart + 2 * kPieceBytes) {
    std::vector<std::uint64_t> starts = PieceStarts(fd, *bodyStart, state->size);
    if (starts.size() > 1) return PieceScan(fd, std::move(starts), state->size, metrics, stop, deliver).Run();
  }
  Scanner scanner(fd, start, metrics, deliver);
  return scanner.Run(stop);
}

}  // namespace vor::viewer
