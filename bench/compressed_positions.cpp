// The packed line positions of a big report: the heap bytes they take for 20
// million lines, and how fast they are read at random, in runs as painting reads
// them, and searched.
//
//   vor_bench_positions [LINES]
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "viewer/report/compressed_positions.h"

namespace {

using Clock = std::chrono::steady_clock;

double NanosEach(Clock::time_point start, std::size_t count) {
  const std::chrono::duration<double, std::nano> took = Clock::now() - start;
  return took.count() / static_cast<double>(count);
}

// The best of a few timings of `reads` calls of body, in nanoseconds a call: the
// machine may be busy with other work in any one of them.
template <typename Body>
double BestNanos(std::size_t reads, Body body) {
  double best = 0;
  for (int round = 0; round < 3; ++round) {
    const auto start = Clock::now();
    body();
    const double took = NanosEach(start, reads);
    best = round == 0 ? took : std::min(best, took);
  }
  return best;
}

// Times the reads of one filled sequence; `sink` keeps the reads from being optimised away.
void Measure(const char* name, const vor::viewer::CompressedPositions& positions, double buildNanos) {
  constexpr std::size_t kReads = 1'000'000;
  std::mt19937_64 random(7);
  std::vector<std::size_t> indexes(kReads);
  for (std::size_t& index : indexes) index = random() % positions.Size();
  std::vector<std::uint64_t> values(kReads / 4);
  for (std::uint64_t& value : values) value = random() % (positions.Back() + 1);
  std::uint64_t sink = 0;

  const double randomAt = BestNanos(kReads, [&] {
    for (const std::size_t index : indexes) sink += positions.At(index);
  });
  const double sequentialAt = BestNanos(kReads, [&] {
    for (std::size_t i = 0; i < kReads; ++i) sink += positions.At(i);
  });
  const double forEach =
      BestNanos(kReads, [&] { positions.ForEach(0, kReads, [&sink](std::uint64_t value) { sink += value; }); });
  const double upperBound = BestNanos(values.size(), [&] {
    for (const std::uint64_t value : values) sink += positions.UpperBound(value);
  });

  std::printf(
      "%-22s %10zu entries %10.1f KB  append %5.1f ns  At random %6.1f ns  At in order %6.1f ns"
      "  ForEach %5.2f ns  UpperBound %6.1f ns  (%llu)\n",
      name, positions.Size(), static_cast<double>(positions.MemoryBytes()) / 1024.0, buildNanos, randomAt, sequentialAt,
      forEach, upperBound, static_cast<unsigned long long>(sink % 10));
}

template <typename NextDelta>
void Run(const char* name, std::size_t lines, NextDelta nextDelta) {
  vor::viewer::CompressedPositions positions;
  std::uint64_t value = 0;
  const auto start = Clock::now();
  for (std::size_t i = 0; i < lines; ++i) {
    positions.Append(value);
    value += nextDelta();
  }
  Measure(name, positions, NanosEach(start, lines));
}

}  // namespace

int main(int argc, char** argv) {
  const std::size_t lines = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 20'000'000;
  std::mt19937_64 random(1);
  // Line starts in a file of lines of 40 to 80 characters, one byte each, and a newline.
  Run("offsets 40..80", lines, [&random] { return 41 + random() % 41; });
  // The same with a Polish letter (two bytes) now and then.
  Run("offsets 40..80 + utf8", lines, [&random] { return 41 + random() % 41 + random() % 8; });
  // A report of fixed-width lines.
  Run("offsets all 61", lines, [] { return 61; });
  // First rows of lines that take one row each, and of lines that wrap now and then.
  Run("rows all 1", lines, [] { return 1; });
  Run("rows 1, some 2", lines, [&random] { return random() % 50 == 0 ? 2 : 1; });
  return 0;
}
