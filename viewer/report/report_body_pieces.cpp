#include "viewer/report/report_body_pieces.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "viewer/report/report_body_reader.h"

namespace vor::viewer {
namespace {

// Pieces small enough that the two threads finish close together and a piece's lines
// held back for their turn take little memory, large enough that handing one over costs
// nothing next to reading it.
constexpr std::uint64_t kPiecesPerThread = 8;
constexpr std::uint64_t kThreads = 2;
constexpr std::uint64_t kMinPieceBytes = 256 * 1024;
constexpr std::uint64_t kMaxPieceBytes = 1024 * 1024;

// The body cut at nominal offsets; a piece really starts just after the first LF at or
// after its nominal start, and ends where the next one starts.
class PiecePlan {
 public:
  PiecePlan(std::uint64_t start, std::uint64_t end, std::size_t pieceBytes)
      : start_(start), end_(end), pieceBytes_(PieceBytes(end - start, pieceBytes)) {
    const std::uint64_t length = end - start;
    count_ = length / pieceBytes_ + (length % pieceBytes_ != 0 ? 1 : 0);
  }

  std::uint64_t Count() const { return count_; }
  std::uint64_t End() const { return end_; }
  std::uint64_t NominalStart(std::uint64_t piece) const { return start_ + piece * pieceBytes_; }
  bool IsLast(std::uint64_t piece) const { return piece + 1 == count_; }

 private:
  static std::uint64_t PieceBytes(std::uint64_t length, std::size_t wanted) {
    if (wanted > 0) return wanted;
    return std::clamp(length / (kThreads * kPiecesPerThread), kMinPieceBytes, kMaxPieceBytes);
  }

  std::uint64_t start_;
  std::uint64_t end_;
  std::uint64_t pieceBytes_;
  std::uint64_t count_ = 0;
};

// The shown lines of one piece, kept until its turn to go out; reused piece after piece.
class PieceLines final : public ShownLineSink {
 public:
  PieceLines() = default;
  PieceLines(PieceLines&& other) noexcept
      : lines_(std::move(other.lines_)),
        capacity_(std::exchange(other.capacity_, 0)),
        used_(std::exchange(other.used_, 0)) {}
  PieceLines& operator=(PieceLines&& other) noexcept {
    lines_ = std::move(other.lines_);
    capacity_ = std::exchange(other.capacity_, 0);
    used_ = std::exchange(other.used_, 0);
    return *this;
  }
  ~PieceLines() override = default;

  char* LineRoom(std::size_t bytes) override {
    if (capacity_ - used_ < bytes) Grow(used_ + bytes);
    return lines_.get() + used_;
  }
  void EndLine(std::size_t length, std::uint64_t /*rawStart*/, const LineMarks& /*marks*/) override { used_ += length; }

  std::string_view Lines() const { return {lines_.get(), used_}; }
  void Clear() { used_ = 0; }

 private:
  void Grow(std::size_t needed) {
    const std::size_t capacity = std::max(needed, 2 * capacity_);
    auto lines = std::make_unique_for_overwrite<char[]>(capacity);
    if (used_ > 0) std::memcpy(lines.get(), lines_.get(), used_);
    lines_ = std::move(lines);
    capacity_ = capacity;
  }

  std::unique_ptr<char[]> lines_;  // room never written costs no memory
  std::size_t capacity_ = 0;
  std::size_t used_ = 0;
};

// What became of a piece.
struct PieceEnd {
  bool bodyEnded = false;  // nothing after this piece is shown
  std::int32_t error = 0;  // the failed read that ended it
};

// Where a piece starts: just after the first LF from its nominal start on. A piece with
// no LF before the next one's nominal start is empty: that LF, if any, starts the next.
struct PieceStart {
  enum class Kind { AfterLineEnd, Empty, DataEnded, Failed };
  Kind kind = Kind::Empty;
  std::uint64_t offset = 0;  // for AfterLineEnd
  std::int32_t error = 0;    // for Failed
};

// One thread's reading: its block of bytes and the lines of its current piece.
class PieceReader {
 public:
  PieceReader(ReportBytes& bytes, std::size_t blockBytes)
      : bytes_(bytes), block_(std::make_unique_for_overwrite<char[]>(blockBytes)), blockBytes_(blockBytes) {}

  // Reads piece `piece` of `plan` into `lines`. Gives up early, with nothing to show,
  // once `abandon` is set.
  PieceEnd Read(const PiecePlan& plan, std::uint64_t piece, const std::atomic<bool>& abandon, PieceLines& lines) {
    lines.Clear();
    // The piece goes on to the first LF from the next one's nominal start on.
    const std::uint64_t stretchFrom = plan.IsLast(piece) ? plan.End() : plan.NominalStart(piece + 1);
    std::uint64_t offset = plan.NominalStart(0);
    if (piece > 0) {
      const PieceStart start = Start(plan.NominalStart(piece), stretchFrom);
      switch (start.kind) {
        case PieceStart::Kind::AfterLineEnd: offset = start.offset; break;
        case PieceStart::Kind::Empty: return {};
        case PieceStart::Kind::DataEnded: return {true, 0};
        case PieceStart::Kind::Failed: return {true, start.error};
      }
    }
    ReportBodyReader reader(lines, offset);
    while (offset < plan.End()) {
      if (abandon.load(std::memory_order_relaxed)) return {true, 0};
      const ReportBytes::Read got = ReadBlock(offset, plan.End());
      if (got.error != 0) {
        reader.Finish();
        return {true, got.error};
      }
      if (got.bytes == 0) break;
      std::string_view bytes(block_.get(), got.bytes);
      bool pieceDone = false;
      if (offset + got.bytes > stretchFrom) {
        const std::size_t from = stretchFrom > offset ? static_cast<std::size_t>(stretchFrom - offset) : 0;
        if (const void* lf = std::memchr(bytes.data() + from, '\n', bytes.size() - from)) {
          bytes = bytes.substr(0, static_cast<std::size_t>(static_cast<const char*>(lf) - bytes.data()) + 1);
          pieceDone = true;
        }
      }
      if (!reader.Feed(bytes)) return {true, 0};
      if (pieceDone) return {};
      offset += got.bytes;
    }
    reader.Finish();
    return {true, 0};
  }

 private:
  ReportBytes::Read ReadBlock(std::uint64_t offset, std::uint64_t end) {
    const auto size = static_cast<std::size_t>(std::min<std::uint64_t>(blockBytes_, end - offset));
    return bytes_.ReadAt(offset, {block_.get(), size});
  }

  // Looks for the piece's start from `from` up to `limit`.
  PieceStart Start(std::uint64_t from, std::uint64_t limit) {
    for (std::uint64_t offset = from; offset < limit;) {
      const ReportBytes::Read got = ReadBlock(offset, limit);
      if (got.error != 0) return {PieceStart::Kind::Failed, offset, got.error};
      if (got.bytes == 0) return {PieceStart::Kind::DataEnded};
      if (const void* lf = std::memchr(block_.get(), '\n', got.bytes)) {
        const auto at = static_cast<std::uint64_t>(static_cast<const char*>(lf) - block_.get());
        return {PieceStart::Kind::AfterLineEnd, offset + at + 1};
      }
      offset += got.bytes;
    }
    return {PieceStart::Kind::Empty};
  }

  ReportBytes& bytes_;
  std::unique_ptr<char[]> block_;
  std::size_t blockBytes_;
};

// Hands the pieces' lines to the output in the file's order, and none after the piece
// that ended the body. A piece read before its turn is held, and its thread goes on
// to the next one: whichever thread hands over the piece whose turn it is shows it and
// every held piece after it. Only when too many pieces are held does a thread wait.
class InFileOrder {
 public:
  explicit InFileOrder(ReportOutput& output) : output_(output) {}

  // Takes the lines of piece `piece`; returns an emptied buffer for the next one.
  PieceLines Hand(std::uint64_t piece, PieceLines lines, const PieceEnd& end) {
    std::unique_lock lock(mutex_);
    roomMade_.wait(lock, [&] { return held_.size() < kMaxHeld || piece == turn_ || Over(); });
    held_.emplace(piece, Held{std::move(lines), end});
    if (!showing_) ShowHeld(lock);
    return SpareLines();
  }

  // Set once a piece has ended the body: the pieces still being read are not wanted.
  const std::atomic<bool>& Ended() const { return ended_; }
  std::int32_t Error() {
    std::scoped_lock lock(mutex_);
    return error_;
  }

 private:
  // Pieces of about a megabyte each.
  static constexpr std::size_t kMaxHeld = 4;

  struct Held {
    PieceLines lines;
    PieceEnd end;
  };

  bool Over() const { return ended_.load(std::memory_order_relaxed); }

  // Shows the held pieces from the one whose turn it is on, as long as they follow one
  // another; the lock is let go while the lines are written.
  void ShowHeld(std::unique_lock<std::mutex>& lock) {
    showing_ = true;
    for (auto next = held_.find(turn_); next != held_.end() && !Over(); next = held_.find(turn_)) {
      Held piece = std::move(next->second);
      held_.erase(next);
      lock.unlock();
      // An empty hand-over would count as the body's first lines.
      if (!piece.lines.Lines().empty()) output_.AppendLines(piece.lines.Lines());
      lock.lock();
      if (piece.end.bodyEnded) {
        error_ = piece.end.error;
        ended_.store(true, std::memory_order_relaxed);
      }
      ++turn_;
      spare_.push_back(std::move(piece.lines));
      roomMade_.notify_all();
    }
    if (Over()) {
      for (auto& [number, piece] : held_) spare_.push_back(std::move(piece.lines));
      held_.clear();
    }
    showing_ = false;
  }

  PieceLines SpareLines() {
    if (spare_.empty()) return {};
    PieceLines lines = std::move(spare_.back());
    spare_.pop_back();
    lines.Clear();
    return lines;
  }

  ReportOutput& output_;
  std::mutex mutex_;
  std::condition_variable roomMade_;
  std::map<std::uint64_t, Held> held_;
  std::vector<PieceLines> spare_;  // buffers written out, for pieces to come
  std::uint64_t turn_ = 0;         // the next piece to show
  bool showing_ = false;           // a thread is showing the held pieces
  std::int32_t error_ = 0;
  std::atomic<bool> ended_ = false;
};

}  // namespace

std::int32_t ReadBodyInPieces(ReportBytes& bytes, std::uint64_t start, std::uint64_t end, ReportOutput& output,
                              const BodyPieceSizes& sizes) {
  if (start >= end) return 0;
  const PiecePlan plan(start, end, sizes.pieceBytes);
  InFileOrder order(output);
  std::atomic<std::uint64_t> next = 0;
  const auto readPieces = [&] {
    PieceReader reader(bytes, sizes.blockBytes);
    PieceLines lines;
    for (std::uint64_t piece = next++; piece < plan.Count() && !order.Ended(); piece = next++) {
      const PieceEnd outcome = reader.Read(plan, piece, order.Ended(), lines);
      lines = order.Hand(piece, std::move(lines), outcome);
    }
  };
  std::jthread other;
  if (plan.Count() > 1) {
    try {
      other = std::jthread(readPieces);
    } catch (const std::system_error&) {
      // No second thread to be had: this one reads every piece.
    }
  }
  readPieces();
  if (other.joinable()) other.join();
  return order.Error();
}

}  // namespace vor::viewer
