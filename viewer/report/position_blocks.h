#pragma once
// The storage behind CompressedPositions: a non-decreasing sequence of 64-bit
// values cut into blocks of kPositionBlockSize entries. A full block is packed
// into a shared bit stream as
//
//   [delta width: 7 bits][smallest delta width: 7 bits][smallest delta][deltas - smallest delta ...]
//
// where the deltas are those from each entry to the one before it, all packed at
// the one width that holds the block's largest. A block whose deltas are all
// equal packs to its 14-bit header and its smallest delta. Each block's first
// value and where its stream starts are kept in two sequences of their own
// (`Heads`): plain vectors, or for the long sequences a PositionBlocks again, as
// those two are non-decreasing too and pack as well. The unfilled last block
// stays plain until it fills.
#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vor::viewer::positions {

inline constexpr std::size_t kPositionBlockSize = 128;

// Heads kept as they are: for the short sequences of block starts.
class PlainPositions {
 public:
  void Append(std::uint64_t value) { values_.push_back(value); }
  std::uint64_t At(std::size_t index) const { return values_[index]; }
  std::size_t Size() const { return values_.size(); }
  std::size_t UpperBound(std::uint64_t value) const;
  void Truncate(std::size_t size);
  void Clear() { values_ = std::vector<std::uint64_t>(); }  // not = {}, which keeps the capacity
  std::size_t MemoryBytes() const { return values_.capacity() * sizeof(std::uint64_t); }

 private:
  std::vector<std::uint64_t> values_;
};

// The words of a packed stream, in pages that never move once full: a stream of tens
// of megabytes grows without a copy of itself beside it. The last page grows by an
// eighth at a time, so a short stream takes only what it needs.
class PagedWords {
 public:
  static constexpr std::size_t kPageBits = 14;
  static constexpr std::size_t kPageWords = std::size_t{1} << kPageBits;  // 128 KB

  std::size_t Size() const { return size_; }
  std::uint64_t operator[](std::size_t i) const { return pages_[i >> kPageBits][i & (kPageWords - 1)]; }
  std::uint64_t& operator[](std::size_t i) { return pages_[i >> kPageBits][i & (kPageWords - 1)]; }
  std::uint64_t& Back() { return (*this)[size_ - 1]; }
  // New words are zero.
  void Resize(std::size_t size);
  std::size_t Capacity() const;

 private:
  std::vector<std::vector<std::uint64_t>> pages_;
  std::size_t size_ = 0;
};

template <typename Heads>
class PositionBlocks {
 public:
  using Block = std::array<std::uint64_t, kPositionBlockSize>;

  // In the header: once for every line read.
  void Append(std::uint64_t value) {
    assert(Size() == 0 || value >= last_);
    tail_[tailSize_++] = value;
    last_ = value;
    if (tailSize_ == kPositionBlockSize) Pack();
  }
  std::uint64_t At(std::size_t index) const;
  std::size_t Size() const { return PackedBlocks() * kPositionBlockSize + tailSize_; }
  std::uint64_t Back() const { return last_; }
  std::size_t UpperBound(std::uint64_t value) const;
  void Truncate(std::size_t size);
  void Clear();
  std::size_t MemoryBytes() const;

  // Calls fn(value) for the entries from..to-1 in order, unpacking each block once.
  template <typename Fn>
  void ForEach(std::size_t from, std::size_t to, Fn&& fn) const {
    Block block{};
    while (from < to) {
      const std::size_t index = from / kPositionBlockSize;
      const std::size_t begin = from % kPositionBlockSize;
      const std::size_t end = std::min(kPositionBlockSize, begin + (to - from));
      const Block* values = &tail_;
      if (index < PackedBlocks()) {
        Unpack(index, block);
        values = &block;
      }
      for (std::size_t i = begin; i < end; ++i) fn((*values)[i]);
      from += end - begin;
    }
  }

 private:
  std::size_t PackedBlocks() const { return firsts_.Size(); }
  void Pack();
  // Every entry of packed block `index`.
  void Unpack(std::size_t index, Block& out) const;

  Heads firsts_;  // the first value of every packed block
  Heads starts_;  // the bit in words_ where every packed block's stream starts
  PagedWords words_;
  std::uint64_t bitCount_ = 0;
  Block tail_{};
  std::size_t tailSize_ = 0;
  std::uint64_t last_ = 0;
};

using InnerPositionBlocks = PositionBlocks<PlainPositions>;
using OuterPositionBlocks = PositionBlocks<InnerPositionBlocks>;

extern template class PositionBlocks<PlainPositions>;
extern template class PositionBlocks<InnerPositionBlocks>;

}  // namespace vor::viewer::positions
