#include "viewer/report/body_fingerprints.h"

#include <bit>
#include <cstring>

namespace vor::viewer {
namespace {

constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ULL;

std::uint64_t Mix(std::uint64_t h) {
  h ^= h >> 31;
  h *= 0xBF58476D1CE4E5B9ULL;
  return h ^ (h >> 29);
}

}  // namespace

// Eight bytes at a time: a line is hashed as the scan shows it, so this must be cheap.
std::uint64_t LineFingerprint(std::string_view line) {
  std::uint64_t h = kMultiplier ^ line.size();
  std::size_t at = 0;
  for (; at + 8 <= line.size(); at += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, line.data() + at, 8);
    h = std::rotl(h ^ word, 27) * kMultiplier;
  }
  std::uint64_t rest = 0;
  std::memcpy(&rest, line.data() + at, line.size() - at);
  return Mix(h ^ rest);
}

std::uint64_t BodyFingerprints::Combine(std::uint64_t running, std::uint64_t line) {
  return Mix(std::rotl(running, 23) ^ line) + kMultiplier;
}

void BodyFingerprints::Clear() {
  blockEnds_.clear();
  open_.clear();
  lastBlock_.clear();
  known_ = true;
}

void BodyFingerprints::Append(std::uint64_t lineFingerprint) {
  open_.push_back(lineFingerprint);
  if (open_.size() < kBlockLines) return;
  std::uint64_t running = CompleteEnd();
  for (const std::uint64_t line : open_) running = Combine(running, line);
  blockEnds_.push_back(running);
  lastBlock_.swap(open_);
  open_.clear();
}

void BodyFingerprints::Truncate(std::size_t lines) {
  const std::size_t complete = blockEnds_.size() * kBlockLines;
  if (lines >= complete) {
    if (lines - complete < open_.size()) open_.resize(lines - complete);
    return;
  }
  // Into the last complete block: it is open again. Further back, the lines' own
  // fingerprints are gone.
  if (lines + kBlockLines >= complete && lastBlock_.size() == kBlockLines) {
    blockEnds_.pop_back();
    open_.assign(lastBlock_.begin(), lastBlock_.begin() + static_cast<std::ptrdiff_t>(lines + kBlockLines - complete));
    lastBlock_.clear();
    return;
  }
  blockEnds_.resize(lines / kBlockLines);
  open_.clear();
  lastBlock_.clear();
  known_ = false;
}

std::optional<std::uint64_t> BodyFingerprints::Through(std::size_t line) const {
  if (!known_) return std::nullopt;
  const std::size_t block = line / kBlockLines;
  if (block < blockEnds_.size()) return blockEnds_[block];
  std::uint64_t running = CompleteEnd();
  for (const std::uint64_t open : open_) running = Combine(running, open);
  return running;
}

}  // namespace vor::viewer
