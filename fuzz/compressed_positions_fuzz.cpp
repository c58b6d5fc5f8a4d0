// Any run of appends, cuts and reads: the packed positions hold what a plain
// vector given the same appends and cuts holds, entry by entry and search by search.
//
// Each step is one byte, its low two bits the kind, and the bytes after it:
//   0  append one entry; the step's high bits say how many bytes of delta follow (0..8)
//   1  append a run of equal deltas: the next byte and the step's high bits say how many, and the delta
//   2  cut back: the next two bytes say how many entries go
//   3  read: the next two bytes pick an entry, read and searched for
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "viewer/report/compressed_positions.h"

namespace {

using vor::viewer::CompressedPositions;
using Values = std::vector<std::uint64_t>;

// Enough for the block starts to pack blocks of their own, few enough for quick runs.
constexpr std::size_t kMaxEntries = 1 << 15;
constexpr std::uint64_t kTop = std::numeric_limits<std::uint64_t>::max();

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool Empty() const { return at_ >= size_; }
  std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  std::uint64_t Bytes(unsigned count) {
    std::uint64_t value = 0;
    for (unsigned i = 0; i < count; ++i) value = value << 8 | Byte();
    return value;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

std::size_t ExpectedUpperBound(const Values& values, std::uint64_t value) {
  return static_cast<std::size_t>(std::upper_bound(values.begin(), values.end(), value) - values.begin());
}

void Append(CompressedPositions& positions, Values& values, std::uint64_t delta) {
  const std::uint64_t back = values.empty() ? 0 : values.back();
  const std::uint64_t value = back + std::min(delta, kTop - back);
  positions.Append(value);
  values.push_back(value);
}

void RequireEntry(const CompressedPositions& positions, const Values& values, std::size_t index) {
  vor::fuzzing::Require(positions.At(index) == values[index], "an entry differs",
                        "entry " + std::to_string(index) + " of " + std::to_string(values.size()));
  for (const std::uint64_t probe : {values[index] - 1, values[index], values[index] + 1}) {
    vor::fuzzing::Require(positions.UpperBound(probe) == ExpectedUpperBound(values, probe), "a search differs",
                          "value " + std::to_string(probe) + " of entry " + std::to_string(index));
  }
}

void RequireSame(const CompressedPositions& positions, const Values& values) {
  vor::fuzzing::Require(positions.Size() == values.size(), "the size differs");
  vor::fuzzing::Require(positions.Back() == (values.empty() ? 0 : values.back()), "the last entry differs");
  std::size_t index = 0;
  bool same = true;
  positions.ForEach(0, values.size(), [&](std::uint64_t value) { same = same && value == values[index++]; });
  vor::fuzzing::Require(same && index == values.size(), "a run read in order differs");
  // Every entry of a short sequence; of a long one, a spread of them and the ends of its blocks.
  const std::size_t stride = std::max<std::size_t>(1, values.size() / 500);
  for (std::size_t i = 0; i < values.size(); i += stride) RequireEntry(positions, values, i);
  if (!values.empty()) RequireEntry(positions, values, values.size() - 1);
  vor::fuzzing::Require(positions.UpperBound(kTop) == values.size(), "the search past the end differs");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input input(data, size);
  CompressedPositions positions;
  Values values;
  while (!input.Empty()) {
    const std::uint8_t step = input.Byte();
    const unsigned high = step >> 2U;
    switch (step & 3U) {
      case 0: Append(positions, values, input.Bytes(high % 9)); break;
      case 1: {
        const std::size_t count = std::min<std::size_t>((1 + input.Byte()) << (high % 8), kMaxEntries);
        const std::uint64_t delta = high >> 3U;
        for (std::size_t i = 0; i < count; ++i) Append(positions, values, delta);
        break;
      }
      case 2: {
        const std::size_t drop = std::min<std::size_t>(input.Bytes(2), values.size());
        positions.Truncate(values.size() - drop);
        values.resize(values.size() - drop);
        break;
      }
      default:
        if (!values.empty()) RequireEntry(positions, values, input.Bytes(2) % values.size());
        break;
    }
    if (values.size() > kMaxEntries) {
      positions.Truncate(kMaxEntries);
      values.resize(kMaxEntries);
    }
  }
  RequireSame(positions, values);
  return 0;
}
