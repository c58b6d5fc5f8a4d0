/*
 * Pins each angle and range constant to an exact extended-precision pattern of sign, 64-bit
 * significand and exponent. It then checks those patterns against the correctly rounded decimals
 * the constants stand for.
 */
#include "calculator/constants.h"

#include <gtest/gtest.h>

#include <locale.h>
#include <cmath>
#include <cstdlib>

#include "tests/support/extended_bits.h"

namespace vor::calc {
namespace {

using testing::BitsOf;
using testing::ExtendedBits;

TEST(Constants, HoldExactlyTheirBits) {
  struct Case {
    const char* name;
    long double value;
    ExtendedBits bits;
  };
  const Case cases[] = {
      {"degree factor", kDegreeFactor, {false, 0x8EFA351294E9C8AE, -6}},
      {"full turn", kFullTurn, {false, 0xC90FDAA22168C235, 2}},
      {"radian factor", kRadianFactor, {false, 0xE52EE0D31E0FBDC3, 5}},
      {"square limit", kSquareLimit, {false, 0xF61A262F55225307, 8171}},
      {"logarithm floor", kLogarithmFloor, {false, 3, -16382}},  // 3 × 2^-16445, a denormal
      {"exponential limit", kExponentialLimit, {false, 0xB172000000000000, 13}},
  };
  for (const Case& c : cases) EXPECT_EQ(BitsOf(c.value), c.bits) << c.name;
}

// strtold rounds correctly; read in the C locale, since the user's may want a decimal comma.
static long double Decimal(const char* text) {
  // strtold_l reads with an explicit C locale, so a point separates the decimals whatever locale
  // the test program runs under. The locale object is freed right after the single read.
  const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
  const long double value = strtold_l(text, nullptr, c);
  freelocale(c);
  return value;
}

// The decimal descriptions agree with the bits.
TEST(Constants, AreTheNearestToWhatTheyStandFor) {
  EXPECT_EQ(kDegreeFactor, Decimal("0.01745329251994329576923690768488612713"));
  EXPECT_EQ(kFullTurn, Decimal("6.28318530717958647692528676655900576839"));
  EXPECT_EQ(kRadianFactor, Decimal("57.2957795130823208767981548141051703324"));
  EXPECT_EQ(kLogarithmFloor, Decimal("1e-4950"));
  // kSquareLimit sits one step below the value nearest 1e2460: stepping once toward infinity must
  // land exactly on that value.
  EXPECT_EQ(std::nextafter(kSquareLimit, HUGE_VALL), Decimal("1e2460"));
  EXPECT_EQ(kPiText.size(), 22U);
}

}  // namespace
}  // namespace vor::calc
