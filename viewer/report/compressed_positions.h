#pragma once
// Where each line of a big report starts, or the first row of each line: an
// append-only, non-decreasing sequence of 64-bit positions kept in a few bits an
// entry. Entries are packed in blocks of a fixed size as deltas at one width per
// block, so a run of lines of one length, or of one row each, costs next to
// nothing. Reading an entry unpacks part of its block: for runs of entries, as
// painting reads them, ForEach unpacks each block once.
#include <cstddef>
#include <cstdint>
#include <utility>

#include "viewer/report/position_blocks.h"

namespace vor::viewer {

class CompressedPositions {
 public:
  // `value` is at least Back().
  void Append(std::uint64_t value) { blocks_.Append(value); }  // in the header: once for every line read
  std::uint64_t At(std::size_t index) const;
  std::size_t Size() const { return blocks_.Size(); }
  bool Empty() const { return Size() == 0; }
  // The last entry; 0 when empty.
  std::uint64_t Back() const { return blocks_.Back(); }
  // The index of the first entry greater than value; Size() when there is none.
  std::size_t UpperBound(std::uint64_t value) const;
  // Drops the entries from `size` on; nothing when there are no more than size.
  void Truncate(std::size_t size);
  // Drops every entry and gives back the memory.
  void Clear();
  // The heap bytes held.
  std::size_t MemoryBytes() const;

  // Calls fn(value) for the entries from..to-1 (to at most Size()) in order.
  template <typename Fn>
  void ForEach(std::size_t from, std::size_t to, Fn&& fn) const {
    blocks_.ForEach(from, to, std::forward<Fn>(fn));
  }

 private:
  positions::OuterPositionBlocks blocks_;
};

}  // namespace vor::viewer
