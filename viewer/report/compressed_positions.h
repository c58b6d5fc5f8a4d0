#pragma once
// An append-only, non-decreasing sequence of 64-bit positions (line starts in a file or
// in the shown text). This one keeps them plainly; the interface is what the indexed
// report needs of a packed one.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vor::viewer {

class CompressedPositions {
 public:
  // `value` is at least Back().
  void Append(std::uint64_t value) { values_.push_back(value); }
  std::uint64_t At(std::size_t index) const { return values_[index]; }
  std::size_t Size() const { return values_.size(); }
  bool Empty() const { return values_.empty(); }
  std::uint64_t Back() const { return values_.back(); }
  // The first index whose entry is greater than `value`; Size() when there is none.
  std::size_t UpperBound(std::uint64_t value) const {
    return static_cast<std::size_t>(std::upper_bound(values_.begin(), values_.end(), value) - values_.begin());
  }
  // Keeps the first `size` entries.
  void Truncate(std::size_t size) {
    if (size < values_.size()) values_.resize(size);
  }
  void Clear() {
    values_.clear();
    values_.shrink_to_fit();
  }
  std::size_t MemoryBytes() const { return values_.capacity() * sizeof(std::uint64_t); }

 private:
  std::vector<std::uint64_t> values_;
};

}  // namespace vor::viewer
