#include "calculator/angle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "calculator/arithmetic_fault.h"
#include "calculator/constants.h"
#include "calculator/number_text.h"
#include "tests/calculator/operation_table.h"
#include "tests/support/extended_bits.h"
#include "tests/support/fake_calc_window.h"

namespace vor::calc {
namespace {

using namespace vor::calc::testing;

class ReadAngleTest : public ::testing::Test {
 protected:
  FakeCalcWindow window_;
  Calculator calc_{window_};

  long double Read(int measure, const std::string& text) {
    window_.Type(Register::X, text);
    window_.SelectAngleIndex(measure);
    const std::optional<long double> angle = ReadAngle(calc_);
    EXPECT_TRUE(angle.has_value()) << text;
    EXPECT_EQ(window_.Journal().back(), "x=" + text) << "the echo shows the text as typed";
    return angle.value_or(-12345);
  }
};

long double Parsed(const std::string& text) { return ParseOperand(text).value; }

TEST_F(ReadAngleTest, ConvertsDegreesAndRemovesWholeTurns) {
  struct Case {
    int measure;
    std::string text;
    long double expected;
  };
  // Ties of the turn count: these texts read as values whose quotient by the
  // full turn is exactly 2.5 and 3.5.
  const std::string twoAndHalfTurns = "15.7079632679489661923472";
  const std::string threeAndHalfTurns = "21.99114857512855266893914";
  ASSERT_EQ(Parsed(twoAndHalfTurns) / kFullTurn, 2.5L);
  ASSERT_EQ(Parsed(threeAndHalfTurns) / kFullTurn, 3.5L);
  const Case cases[] = {
      {kRadians, "6.28", 6.28L},  // at most one turn: unchanged
      {kRadians, "7", 7 - kFullTurn},
      {kRadians, "-7", -(7 - kFullTurn)},
      {kRadians, "10", 10 - 2 * kFullTurn},  // 1.59 turns round to 2
      {kRadians, "-0", 0},
      {kDegrees, "30", 30 * kDegreeFactor},
      {kDegrees, "390", 390 * kDegreeFactor - kFullTurn},
      {2, "7", 7 - kFullTurn},  // any index but 1 is radians
      {kRadians, twoAndHalfTurns, Parsed(twoAndHalfTurns) - 2 * kFullTurn},
      {kRadians, threeAndHalfTurns, Parsed(threeAndHalfTurns) - 4 * kFullTurn},
      // Counts of 2^31 turns and more are kept whole, not wrapped to 32 bits.
      {kRadians, "1e11", 1e11L - 15915494309.0L * kFullTurn},
      {kDegrees, "-1e15", -(Parsed("1e15") * kDegreeFactor - 2777777777778.0L * kFullTurn)},
  };
  for (const Case& c : cases) {
    const long double angle = Read(c.measure, c.text);
    EXPECT_EQ(BitsOf(angle), BitsOf(c.expected)) << c.text;
  }
}

// Near 2^63 turns the angle's own spacing exceeds π, so "within half a turn"
// holds only up to that rounding; a wrapped 32-bit count would leave billions of turns.
TEST_F(ReadAngleTest, EveryAngleBelow2To63TurnsIsReducedInFull) {
  for (const char* text : {"1e11", "-3.3e15", "1e18"}) {
    EXPECT_LE(std::fabs(Read(kRadians, text)), std::numbers::pi_v<long double>) << text;
  }
  for (const char* text : {"5.7e19", "-5.79e19"}) {
    EXPECT_LT(std::fabs(Read(kRadians, text)), kFullTurn) << text;
  }
  EXPECT_LT(std::fabs(Read(kDegrees, "3.3e21")), kFullTurn);
}

TEST_F(ReadAngleTest, InfiniteAnglesAndTooManyTurnsAreInvalid) {
  const struct {
    int measure;
    const char* text;
  } cases[] = {{kRadians, "1e20"},   {kRadians, "-6e19"},   {kDegrees, "3.4e21"},
               {kRadians, "1e5120"}, {kDegrees, "-1e5120"}, {kRadians, "1e4932"}};
  for (const auto& c : cases) {
    window_.Type(Register::X, c.text);
    window_.SelectAngleIndex(c.measure);
    try {
      ReadAngle(calc_);
      ADD_FAILURE() << c.text << " did not fault";
    } catch (const ArithmeticFault& fault) {
      EXPECT_EQ(fault.Kind(), FaultKind::InvalidOperation) << c.text;
    }
    EXPECT_EQ(window_.Journal().back(), std::string("x=") + c.text);
  }
}

TEST_F(ReadAngleTest, RefusedTextGivesNoAngle) {
  window_.Type(Register::X, "1,5,3");
  EXPECT_FALSE(ReadAngle(calc_).has_value());
  EXPECT_EQ(window_.Text(Register::X), "1,5,3 Błąd");
  EXPECT_TRUE(window_.Journal().empty());
}

}  // namespace
}  // namespace vor::calc
