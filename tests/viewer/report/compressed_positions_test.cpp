// The packed positions against a plain vector of the same values: every entry,
// every search around every value, runs read in order, cutting back into a
// packed block and going on, over sequences that pack in every way a block can
// (equal, zero, huge and mixed deltas) and long enough for the block starts to
// pack as well.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "viewer/report/compressed_positions.h"

namespace {

using vor::viewer::CompressedPositions;
using Values = std::vector<std::uint64_t>;

constexpr std::size_t kBlock = vor::viewer::positions::kPositionBlockSize;
// Enough entries for the sequences of block starts to fill blocks of their own.
constexpr std::size_t kLong = kBlock * kBlock * 2 + kBlock / 2 + 3;
constexpr std::uint64_t kTop = std::numeric_limits<std::uint64_t>::max();

Values Steps(std::size_t count, std::uint64_t first, std::uint64_t step) {
  Values values;
  for (std::size_t i = 0; i < count; ++i) values.push_back(first + i * step);
  return values;
}

// Deltas drawn from a few widths, changing from block to block, so blocks pack
// at every width from 0 up to `maxWidth` bits.
Values RandomWalk(std::size_t count, unsigned seed, unsigned maxWidth) {
  std::mt19937_64 random(seed);
  Values values;
  std::uint64_t value = random() % 1000;
  unsigned width = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (i % (kBlock / 2) == 0) width = static_cast<unsigned>(random() % (maxWidth + 1));
    values.push_back(value);
    const std::uint64_t delta = width == 0 ? 0 : random() >> (64 - width);
    value += random() % 7 == 0 ? 0 : delta;
  }
  return values;
}

// Deltas up to 2^63, ending at the largest value there is.
Values Huge() {
  Values values{0, 0, 1, std::uint64_t{1} << 62, std::uint64_t{1} << 63, (std::uint64_t{1} << 63) + 1};
  for (std::size_t i = 0; values.size() < kBlock + 10; ++i) values.push_back(values.back() + (i % 5) * (1U << 20));
  values.push_back(kTop - 1);
  values.push_back(kTop);
  values.push_back(kTop);
  return values;
}

CompressedPositions Filled(const Values& values) {
  CompressedPositions positions;
  for (const std::uint64_t value : values) positions.Append(value);
  return positions;
}

// Every entry, Back, and the searches at, just below and just above every value.
void ExpectSame(const CompressedPositions& positions, const Values& values) {
  ASSERT_EQ(positions.Size(), values.size());
  EXPECT_EQ(positions.Empty(), values.empty());
  EXPECT_EQ(positions.Back(), values.empty() ? 0 : values.back());
  for (std::size_t i = 0; i < values.size(); ++i) ASSERT_EQ(positions.At(i), values[i]) << "entry " << i;
  const auto expectedUpperBound = [&values](std::uint64_t value) {
    return static_cast<std::size_t>(std::upper_bound(values.begin(), values.end(), value) - values.begin());
  };
  Values probes{0, kTop};
  for (const std::uint64_t value : values) {
    probes.push_back(value);
    probes.push_back(value - 1);  // wraps to the top for 0, which is probed anyway
    probes.push_back(value + 1);
  }
  for (const std::uint64_t probe : probes) {
    ASSERT_EQ(positions.UpperBound(probe), expectedUpperBound(probe)) << "value " << probe;
  }
}

void ExpectRun(const CompressedPositions& positions, const Values& values, std::size_t from, std::size_t to) {
  Values run;
  positions.ForEach(from, to, [&run](std::uint64_t value) { run.push_back(value); });
  EXPECT_EQ(
      run, Values(values.begin() + static_cast<std::ptrdiff_t>(from), values.begin() + static_cast<std::ptrdiff_t>(to)))
      << from << ".." << to;
}

struct Sequence {
  const char* name;
  Values values;
};

void PrintTo(const Sequence& sequence, std::ostream* out) { *out << sequence.name; }

class PackedPositions : public testing::TestWithParam<Sequence> {};

TEST_P(PackedPositions, ReadAsTheyWereAppended) {
  const Values& values = GetParam().values;
  const CompressedPositions positions = Filled(values);
  ExpectSame(positions, values);
  for (const std::size_t from : {std::size_t{0}, kBlock - 1, kBlock + 5}) {
    for (const std::size_t to : {from, from + 1, from + kBlock, from + 3 * kBlock + 7, values.size()}) {
      if (from <= to && to <= values.size()) ExpectRun(positions, values, from, to);
    }
  }
}

TEST_P(PackedPositions, GoOnAfterBeingCutBack) {
  const Values& values = GetParam().values;
  const std::size_t sizes[] = {0,
                               1,
                               kBlock / 2,
                               kBlock,
                               kBlock + 1,
                               values.size() / 2,
                               values.size() > 0 ? values.size() - 1 : 0,
                               values.size(),
                               values.size() + 5};
  for (const std::size_t size : sizes) {
    SCOPED_TRACE("cut to " + std::to_string(size));
    CompressedPositions positions = Filled(values);
    positions.Truncate(size);
    Values expected(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(std::min(size, values.size())));
    ExpectSame(positions, expected);
    // Going on after the cut, with other values than before it, across the next block's end.
    std::uint64_t value = expected.empty() ? 3 : expected.back();
    for (std::size_t i = 0; i < kBlock + 9; ++i) {
      value += value < kTop - 100 ? i % 3 : 0;
      expected.push_back(value);
      positions.Append(value);
    }
    ExpectSame(positions, expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, PackedPositions,
                         testing::Values(Sequence{"empty", {}}, Sequence{"one entry", {42}},
                                         Sequence{"exactly one block", Steps(kBlock, 5, 3)},
                                         Sequence{"one block and one more", Steps(kBlock + 1, 5, 3)},
                                         Sequence{"equal deltas", Steps(kLong, 0, 1)},
                                         Sequence{"equal long lines", Steps(kLong, 100, 61)},
                                         Sequence{"zero deltas", Steps(3 * kBlock + 2, 77, 0)},
                                         Sequence{"only the largest value", Steps(2 * kBlock + 1, kTop, 0)},
                                         Sequence{"huge deltas", Huge()},
                                         Sequence{"random walk, narrow", RandomWalk(kLong, 1, 8)},
                                         Sequence{"random walk, wide", RandomWalk(kLong, 2, 40)},
                                         Sequence{"random walk, a few blocks", RandomWalk(5 * kBlock + 17, 3, 20)}),
                         [](const testing::TestParamInfo<Sequence>& info) {
                           std::string name;
                           for (const char ch : std::string(info.param.name))
                             name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return name;
                         });

TEST(PackedPositions, CutBackTheBlockStartsAsWell) {
  // A cut deep into a long sequence drops packed blocks of the block starts too.
  const Values values = RandomWalk(kLong, 4, 12);
  for (const std::size_t size : {kBlock * kBlock + 3, kBlock * kBlock, kBlock * kBlock - 1, kBlock * 3 + 1}) {
    SCOPED_TRACE("cut to " + std::to_string(size));
    CompressedPositions positions = Filled(values);
    positions.Truncate(size);
    for (std::size_t i = size; i < values.size(); ++i) positions.Append(values[i]);
    ExpectSame(positions, values);
  }
}

TEST(PackedPositions, EqualDeltasCostNextToNothing) {
  // A million lines of one row each, or of one length, in well under a bit an entry.
  constexpr std::size_t kCount = 1 << 20;
  for (const std::uint64_t step : {std::uint64_t{1}, std::uint64_t{61}}) {
    const CompressedPositions positions = Filled(Steps(kCount, 0, step));
    EXPECT_LT(positions.MemoryBytes(), kCount / 32) << "step " << step;
  }
  // Deltas of up to 64 take no more than about their 6 bits an entry, and the block's share of a header.
  const CompressedPositions mixed = Filled(RandomWalk(kCount, 5, 6));
  EXPECT_LT(mixed.MemoryBytes(), kCount * 7 / 8);
}

TEST(PackedPositions, ClearGivesTheMemoryBack) {
  CompressedPositions positions = Filled(RandomWalk(kLong, 6, 30));
  EXPECT_GT(positions.MemoryBytes(), 0U);
  positions.Clear();
  EXPECT_EQ(positions.MemoryBytes(), 0U);
  ExpectSame(positions, {});
  positions.Append(9);
  ExpectSame(positions, {9});
}

}  // namespace
