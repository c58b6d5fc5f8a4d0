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

std::uint64_t Word(const char* bytes) {
  std::uint64_t word = 0;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

std::uint32_t Half(const char* bytes) {
  std::uint32_t half = 0;
  std::memcpy(&half, bytes, sizeof half);
  return half;
}

// Up to seven bytes as one number that every one of them is in.
std::uint64_t Tail(const char* bytes, std::size_t size) {
  if (size >= 4) return (std::uint64_t{Half(bytes + size - 4)} << 32) | Half(bytes);
  if (size == 0) return 0;
  const auto byte = [bytes](std::size_t i) { return std::uint64_t{static_cast<unsigned char>(bytes[i])}; };
  return byte(0) | (byte(size / 2) << 8) | (byte(size - 1) << 16) | (std::uint64_t{size} << 24);
}

}  // namespace

// A line is hashed as the scan shows it, so this must be cheap: sixteen bytes a step in
// two lanes that do not wait for each other. A line of sixteen bytes or more ends with
// its last sixteen, read again where they overlap the steps before (its length is in
// the hash), so that no branch waits on how many bytes are left.
std::uint64_t LineFingerprint(std::string_view line) {
  const char* bytes = line.data();
  const std::size_t size = line.size();
  std::uint64_t a = kMultiplier ^ size;
  std::uint64_t b = std::rotl(kMultiplier, 17) + size;
  const auto step = [&](const char* at) {
    a = std::rotl(a ^ Word(at), 27) * kMultiplier;
    b = std::rotl(b ^ Word(at + 8), 31) * kMultiplier;
  };
  if (size < 16) {
    if (size >= 8) return Mix(a ^ std::rotl(b ^ Word(bytes + size - 8), 13) ^ Word(bytes));
    return Mix(a ^ std::rotl(b, 13) ^ Tail(bytes, size));
  }
  for (std::size_t at = 0; at + 16 < size; at += 16) step(bytes + at);
  step(bytes + size - 16);
  return Mix(a ^ std::rotl(b, 13));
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
