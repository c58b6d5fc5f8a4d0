/*
 * Checks the three power-of-ten tables that ScaleByPowerOfTen uses. Each entry is compared with
 * the exact big-integer power rounded to the nearest extended value, and a few entries are pinned
 * by their bits. The scaling tests show the step of ones applied first, then the step of 32, then
 * the step of 512, with a rounding after each.
 */
#include "calculator/power_of_ten.h"

#include <gtest/gtest.h>

#include "tests/support/big_uint.h"
#include "tests/support/exact_model.h"
#include "tests/support/extended_bits.h"

namespace vor::calc {
namespace {

using testing::BigUint;
using testing::BitsOf;
using testing::ExtendedBits;
using testing::RoundToExtended;

// Rounds the exact integer 10^k, over a denominator of 1, to the nearest extended value.
ExtendedBits Nearest(int k) { return *RoundToExtended(BigUint::PowerOfTen(k), BigUint(1), 0); }

TEST(PowerOfTenTables, EveryEntryIsTheNearestExtendedValue) {
  for (int i = 0; i < 32; ++i) EXPECT_EQ(BitsOf(kPowersOfTenUnits[i]), Nearest(i)) << "1e" << i;
  for (int j = 0; j < 16; ++j) EXPECT_EQ(BitsOf(kPowersOfTenThirtySeconds[j]), Nearest(32 * j)) << "1e" << 32 * j;
  for (int i = 0; i < 10; ++i) EXPECT_EQ(BitsOf(kPowersOfTenFiveTwelfths[i]), Nearest(512 * i)) << "1e" << 512 * i;
}

// A few entries by their bits, independent of the big-integer reference.
TEST(PowerOfTenTables, KnownBits) {
  EXPECT_EQ(BitsOf(kPowersOfTenUnits[19]), (ExtendedBits{false, 0x8AC7230489E80000ULL, 63}));  // exact
  // 10^28 = 2^28·5^28, and 5^28 needs 65 bits, so this is the first entry that has to be rounded.
  EXPECT_EQ(BitsOf(kPowersOfTenUnits[28]), (ExtendedBits{false, 0x813F3978F8940984ULL, 93}));  // first inexact
  EXPECT_EQ(BitsOf(kPowersOfTenThirtySeconds[1]), (ExtendedBits{false, 0x9DC5ADA82B70B59EULL, 106}));
  EXPECT_EQ(BitsOf(kPowersOfTenFiveTwelfths[9]), (ExtendedBits{false, 0xAE3511626ED559F0ULL, 15307}));
  // The extended value nearest to 10^2460, one unit above what «1e2460» reads as.
  EXPECT_EQ(Nearest(2460), (ExtendedBits{false, 0xF61A262F55225308ULL, 8171}));
}

TEST(ScaleByPowerOfTen, AppliesTheThreeStepsInOrder) {
  // 10^4932 = 10^4 · 10^320 · 10^4608, each step rounded.
  const long double expected =
      (1.0L * kPowersOfTenUnits[4] * kPowersOfTenThirtySeconds[10]) * kPowersOfTenFiveTwelfths[9];
  // 4932 = 4 + 32·10 + 512·9. The expected value goes through the same three roundings, so the
  // bits must agree exactly.
  EXPECT_EQ(BitsOf(ScaleByPowerOfTen(1.0L, 4932)), BitsOf(expected));
  const long double down =
      ((3.0L / kPowersOfTenUnits[7]) / kPowersOfTenThirtySeconds[15]) / kPowersOfTenFiveTwelfths[1];
  // Negative scales divide instead: 999 = 7 + 32·15 + 512.
  EXPECT_EQ(BitsOf(ScaleByPowerOfTen(3.0L, -(7 + 32 * 15 + 512))), BitsOf(down));
  EXPECT_EQ(ScaleByPowerOfTen(5.0L, 0), 5.0L);
}

}  // namespace
}  // namespace vor::calc
