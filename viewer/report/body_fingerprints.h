#pragma once
// Fingerprints of a report's shown body lines, kept per block of lines: they tell
// whether the text up to the user's caret is still what it was after the report file
// was rewritten, when the old text can no longer be read. A block costs eight bytes,
// so a report of millions of lines keeps them all.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vor::viewer {

// A hash of one shown line's text.
std::uint64_t LineFingerprint(std::string_view line);

class BodyFingerprints {
 public:
  static constexpr std::size_t kBlockLines = 64;

  void Clear();
  void Append(std::uint64_t lineFingerprint);
  // Keeps the first `lines` lines.
  void Truncate(std::size_t lines);
  std::size_t Lines() const { return blockEnds_.size() * kBlockLines + open_.size(); }

  // Of the lines from the first through the end of the block that holds `line` (the
  // last line, when that block is not yet complete); nullopt when not known. Two
  // bodies whose fingerprints through the same line are equal hold, as far as a hash
  // can tell, the same lines up to there.
  std::optional<std::uint64_t> Through(std::size_t line) const;

 private:
  std::uint64_t CompleteEnd() const { return blockEnds_.empty() ? kSeed : blockEnds_.back(); }
  static std::uint64_t Combine(std::uint64_t running, std::uint64_t line);
  static constexpr std::uint64_t kSeed = 0x6A09E667F3BCC909ULL;

  std::vector<std::uint64_t> blockEnds_;  // of every line up to the end of each complete block
  std::vector<std::uint64_t> open_;       // each line's, after the last complete block
  std::vector<std::uint64_t> lastBlock_;  // each line's, of the last complete block
  bool known_ = true;                     // false once lines were taken away beyond recall
};

}  // namespace vor::viewer
