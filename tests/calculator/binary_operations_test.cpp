/*
 * Drives the six two-operand operations through a table of register texts, angle modes and
 * expected outcomes, then checks how ReadOperandPair reads, echoes and marks the two registers.
 * Operand A comes from the register that is not active and B from the active one, and the result
 * goes to the active register, as the «--> x» suffix shows. A refused operand gets a marker in its
 * register and opens a box. An ArithmeticFault thrown while reading leaves the window unchanged
 * and the active register as it was.
 */
#include "calculator/binary_operations.h"

#include <gtest/gtest.h>

#include <optional>

#include "calculator/operand_pair.h"
#include "tests/calculator/operation_table.h"

namespace vor::calc {
namespace {

using namespace vor::calc::testing;

// With X active, A is read from Y and B from X, so a row with X = 2 and Y = 3 computes 3 − 2 = 1
// and shows «y-x=1.000000000000 --> x».
constexpr Register kX = Register::X;
// With Y active the roles swap: the same texts give 2 − 3 = −1, shown as «x-y=-1.000000000000 -->
// y».
constexpr Register kY = Register::Y;

// A is the other register, B the active one; the label names A first.
TEST(BinaryOperations, WorkedValuesRefusalsAndFaults) {
  // Each row holds the label, the operation, the angle mode, the active register, the text in X,
  // the text in Y and the expected outcome: a shown line, a refusal with its reason, or a fault of
  // a given kind. Power is A^B. For example, X = 2, Y = 0 gives 0^2 = 0, while X = −1, Y = 0 gives
  // 0^−1 and a zero-divide fault, and any negative A is refused. A zero divisor is refused before
  // the size guard, so B = 0 or −0 gives DivisionByZero.
  const OperationRow rows[] = {
      // X = 2, Y = 3 with either register active.
      {"+", AddOperands, kRadians, kX, "2", "3", Shows{"y+x=5.000000000000 --> x"}},
      {"-", SubtractOperands, kRadians, kX, "2", "3", Shows{"y-x=1.000000000000 --> x"}},
      {"*", MultiplyOperands, kRadians, kX, "2", "3", Shows{"y*x=6.000000000000 --> x"}},
      {"/", DivideOperands, kRadians, kX, "2", "3", Shows{"y/x=1.500000000000 --> x"}},
      {"^", PowerOperands, kRadians, kX, "2", "3", Shows{"y^x=9.000000000000 --> x"}},
      {"artG", Atan2Operands, kRadians, kX, "2", "3", Shows{"artG(y/x)=0.982793723247 --> x"}},
      {"artG", Atan2Operands, kDegrees, kX, "2", "3", Shows{"artG(y/x)=56.309932474020 --> x"}},
      {"-", SubtractOperands, kRadians, kY, "2", "3", Shows{"x-y=-1.000000000000 --> y"}},
      {"/", DivideOperands, kRadians, kY, "2", "3", Shows{"x/y=0.666666666667 --> y"}},
      {"^", PowerOperands, kRadians, kY, "2", "3", Shows{"x^y=8.000000000000 --> y"}},
      {"+", AddOperands, kRadians, kY, "0", "123456.789", Shows{"x+y=123456.789000000000 --> y"}},
      {"+", AddOperands, kRadians, kX, "0", "-2.5e300", Shows{"y+x=-2.50000000000E+0300 --> x"}},
      {"-", SubtractOperands, kRadians, kX, "5", "5", Shows{"y-x=0.0 --> x"}},

      // Multiplication: signs, the logarithm guard and the overflow it lets through.
      {"*", MultiplyOperands, kRadians, kX, "4", "-3", Shows{"y*x=-12.000000000000 --> x"}},
      {"*", MultiplyOperands, kRadians, kX, "-4", "-3", Shows{"y*x=12.000000000000 --> x"}},
      {"*", MultiplyOperands, kRadians, kX, "5", "-0", Shows{"y*x=0.0 --> x"}},
      {"*", MultiplyOperands, kRadians, kX, "1e2000", "1e2000", Shows{"y*x= 1.00000000000E+4000 --> x"}},
      {"*", MultiplyOperands, kRadians, kX, "1e4000", "1e4000", Refuses{NumberTooLarge}},
      {"*", MultiplyOperands, kRadians, kX, "1e2000", "1e3000", Faults{kOverflowFault}},

      // Division: zero divisor first, then the guard.
      {"/", DivideOperands, kRadians, kX, "5", "0", Shows{"y/x=0.0 --> x"}},
      {"/", DivideOperands, kRadians, kX, "-4", "3", Shows{"y/x=-0.750000000000 --> x"}},
      {"/", DivideOperands, kRadians, kX, "0", "5", Refuses{DivisionByZero}},
      {"/", DivideOperands, kRadians, kX, "-0", "5", Refuses{DivisionByZero}},
      {"/", DivideOperands, kRadians, kX, "1e-4000", "1e4000", Refuses{NumberTooLarge}},
      {"/", DivideOperands, kRadians, kX, "1e-4950", "1", Refuses{NumberTooLarge}},  // below the floor
      {"/", DivideOperands, kRadians, kX, "1e4000", "1e4000", Shows{"y/x=1.000000000000 --> x"}},
      {"/", DivideOperands, kRadians, kX, "1e-3000", "1e2000", Faults{kOverflowFault}},

      // Power: the refusal and rules 1 to 4.
      {"^", PowerOperands, kRadians, kX, "0", "0", Shows{"y^x=1.000000000000 --> x"}},
      {"^", PowerOperands, kRadians, kX, "2", "0", Shows{"y^x=0.0 --> x"}},
      {"^", PowerOperands, kRadians, kX, "-1", "0", Faults{kZeroDivideFault}},
      {"^", PowerOperands, kRadians, kX, "-0.5", "0", Faults{kZeroDivideFault}},
      {"^", PowerOperands, kRadians, kX, "2", "-2", Refuses{NegativePowerBase}},
      {"^", PowerOperands, kRadians, kX, "0", "-2", Refuses{NegativePowerBase}},
      {"^", PowerOperands, kRadians, kX, "-1", "-0", Faults{kZeroDivideFault}},  // minus zero is zero
      {"^", PowerOperands, kRadians, kX, "-2", "2", Shows{"y^x=0.250000000000 --> x"}},
      {"^", PowerOperands, kRadians, kX, "10", "2", Shows{"y^x=1024.000000000000 --> x"}},
      {"^", PowerOperands, kRadians, kX, "0.5", "2", Shows{"y^x=1.414213562373 --> x"}},
      {"^", PowerOperands, kRadians, kX, "4000", "10", Shows{"y^x= 1.00000000000E+4000 --> x"}},
      {"^", PowerOperands, kRadians, kX, "-4940", "10", Faults{kOverflowFault}},
      {"^", PowerOperands, kRadians, kX, "5000", "10", Faults{kOverflowFault}},
      {"^", PowerOperands, kRadians, kX, "-16384", "2", Faults{kOverflowFault}},       // 2^16384 first
      {"^", PowerOperands, kRadians, kX, "1e4930", "1e4000", Faults{kOverflowFault}},  // B × ln A
      {"^", PowerOperands, kRadians, kX, "1e10", "1.5", Faults{kOverflowFault}},       // e^(B × ln A)
      {"^", PowerOperands, kRadians, kX, "-1e10", "1.5", Shows{"y^x=0.0 --> x"}},

      // Two-argument arc tangent: quadrants and zeros.
      {"artG", Atan2Operands, kRadians, kX, "0", "1", Shows{"artG(y/x)=1.570796326795 --> x"}},
      {"artG", Atan2Operands, kDegrees, kX, "0", "1", Shows{"artG(y/x)=90.000000000000 --> x"}},
      {"artG", Atan2Operands, kDegrees, kX, "-1", "0", Shows{"artG(y/x)=180.000000000000 --> x"}},
      {"artG", Atan2Operands, kRadians, kX, "-0", "0", Shows{"artG(y/x)=3.141592653590 --> x"}},
      {"artG", Atan2Operands, kRadians, kX, "0", "0", Shows{"artG(y/x)=0.0 --> x"}},
      {"artG", Atan2Operands, kRadians, kX, "-1", "-1", Shows{"artG(y/x)=-2.356194490192 --> x"}},
      {"artG", Atan2Operands, kDegrees, kX, "-1", "-1", Shows{"artG(y/x)=-135.000000000000 --> x"}},

      // Infinite operands.
      {"+", AddOperands, kRadians, kX, "1", "1e5120", Shows{"y+x=                +Inf --> x"}},
      {"-", SubtractOperands, kRadians, kX, "1e5120", "1", Shows{"y-x=                -Inf --> x"}},
      {"+", AddOperands, kRadians, kX, "1e5120", "1e5120", Shows{"y+x=                +Inf --> x"}},
      {"-", SubtractOperands, kRadians, kX, "1e5120", "-1e5120", Shows{"y-x=                -Inf --> x"}},
      {"+", AddOperands, kRadians, kX, "-1e5120", "1e5120", Faults{kInvalidFault}},
      {"-", SubtractOperands, kRadians, kX, "1e5120", "1e5120", Faults{kInvalidFault}},
      {"+", AddOperands, kRadians, kX, "1e4932", "1e4932", Faults{kOverflowFault}},
      {"*", MultiplyOperands, kRadians, kX, "0", "1e5120", Refuses{NumberTooLarge}},
      {"/", DivideOperands, kRadians, kX, "0", "1e5120", Refuses{DivisionByZero}},
      {"/", DivideOperands, kRadians, kX, "2", "-1e5120", Refuses{NumberTooLarge}},
      {"/", DivideOperands, kRadians, kX, "-1e5120", "2", Shows{"y/x=0.0 --> x"}},
      {"/", DivideOperands, kRadians, kX, "1e5120", "1e5120", Faults{kInvalidFault}},
      {"^", PowerOperands, kRadians, kX, "1e5120", "2", Faults{kInvalidFault}},
      {"^", PowerOperands, kRadians, kX, "1e5120", "1", Faults{kInvalidFault}},
      {"^", PowerOperands, kRadians, kX, "1e5120", "0", Shows{"y^x=0.0 --> x"}},
      {"^", PowerOperands, kRadians, kX, "-1e5120", "0", Faults{kZeroDivideFault}},
      {"^", PowerOperands, kRadians, kX, "0", "1e5120", Shows{"y^x=1.000000000000 --> x"}},
      {"^", PowerOperands, kRadians, kX, "3", "1e5120", Shows{"y^x=                +Inf --> x"}},
      {"^", PowerOperands, kRadians, kX, "-3", "1e5120", Shows{"y^x=0.0 --> x"}},
      {"^", PowerOperands, kRadians, kX, "0.5", "1e5120", Faults{kInvalidFault}},
      {"^", PowerOperands, kRadians, kX, "3e9", "1e5120", Faults{kInvalidFault}},
      {"^", PowerOperands, kRadians, kX, "2", "-1e5120", Refuses{NegativePowerBase}},
      {"artG", Atan2Operands, kRadians, kX, "1e5120", "1e5120", Shows{"artG(y/x)=0.785398163397 --> x"}},
      {"artG", Atan2Operands, kRadians, kX, "-1e5120", "1e5120", Shows{"artG(y/x)=2.356194490192 --> x"}},
      {"artG", Atan2Operands, kDegrees, kX, "5", "1e5120", Shows{"artG(y/x)=90.000000000000 --> x"}},
      {"artG", Atan2Operands, kRadians, kX, "1e5120", "1", Shows{"artG(y/x)=0.0 --> x"}},
      {"artG", Atan2Operands, kRadians, kX, "-1e5120", "1", Shows{"artG(y/x)=3.141592653590 --> x"}},
  };
  // Arc tangent takes A over B and keeps signed zeros, so X = −0, Y = 0 gives π, whereas power
  // treats −0 as zero. A product of 1e2000 and 1e3000 passes the guard that refuses 1e4000 ×
  // 1e4000, then faults on overflow. 1e5120 acts as an infinite operand, so X = 1e5120, Y = 1
  // gives 1 − ∞ shown as −Inf, while ∞ − ∞ faults as invalid.
  for (const OperationRow& row : rows) {
    // All rows share one test, so SCOPED_TRACE attaches the row's description to any failure
    // reported inside ExpectRow.
    SCOPED_TRACE(Describe(row));
    // ExpectRow runs the row's operation as a two-operand one and compares what happens with the
    // row's expectation.
    ExpectRow(row, Operands::Two);
  }
}

// Each test gets a fresh fake window and a Calculator bound to it. window_ is declared first, so
// it is constructed before calc_ is built from it.
class OperandPair : public ::testing::Test {
 protected:
  FakeCalcWindow window_;
  Calculator calc_{window_};
};

// Y holds «abc» while X is active, so A is the refused operand. Each of the six operations appends
// the marker to Y, leaves X and the active register alone, journals nothing and opens one box, six
// in all.
TEST_F(OperandPair, RefusedAMarksTheOtherRegisterAndKeepsTheActiveOne) {
  for (void (*operation)(Calculator&) :
       {AddOperands, SubtractOperands, MultiplyOperands, DivideOperands, PowerOperands, Atan2Operands}) {
    window_.Type(Register::X, "2");
    window_.Type(Register::Y, "abc");
    operation(calc_);
    EXPECT_EQ(window_.Text(Register::Y), "abc Błąd");
    EXPECT_EQ(window_.Text(Register::X), "2");
    EXPECT_TRUE(calc_.ActiveIsX);
  }
  EXPECT_TRUE(window_.Journal().empty());
  EXPECT_EQ(window_.Boxes().size(), 6U);
}

// After the typing, X holds «3» and Y, now active, holds «1 000». A is read and echoed as «x=3»
// before B is refused, and that echo stays in the journal even though no pair is returned.
TEST_F(OperandPair, RefusedBKeepsTheEchoOfA) {
  window_.Type(Register::X, "1 000");
  window_.Type(Register::Y, "3");
  calc_.ActiveIsX = false;
  window_.Type(Register::Y, "1 000");
  window_.Type(Register::X, "3");
  EXPECT_FALSE(ReadOperandPair(calc_).has_value());
  EXPECT_EQ(window_.Journal(), std::vector<std::string>{"x=3"});
  EXPECT_EQ(window_.Text(Register::Y), "1 000 Błąd");
  EXPECT_FALSE(calc_.ActiveIsX);
}

// Both «1e4933» and «-2e4932» lie past the largest extended value, so reading A throws. The test
// expects ActiveIsX back at its earlier value in both directions.
TEST_F(OperandPair, FaultWhileReadingARestoresTheActiveRegister) {
  window_.Type(Register::X, "2");
  window_.Type(Register::Y, "1e4933");
  EXPECT_THROW(MultiplyOperands(calc_), ArithmeticFault);
  EXPECT_TRUE(calc_.ActiveIsX);
  calc_.ActiveIsX = false;
  window_.Type(Register::X, "-2e4932");
  EXPECT_THROW(AddOperands(calc_), ArithmeticFault);
  EXPECT_FALSE(calc_.ActiveIsX);
  EXPECT_TRUE(window_.Changes().empty()) << "no echo, no marker, no focus or colour change";
}

// X is active, so A is read from Y first and gives −7. B then reads 2.5 from «2,5», the comma
// taken as a decimal point and echoed as a point.
TEST_F(OperandPair, ReadsAFromTheOtherRegisterFirst) {
  window_.Type(Register::X, "2,5");
  window_.Type(Register::Y, "-7");
  const std::optional<OperandValues> pair = ReadOperandPair(calc_);
  ASSERT_TRUE(pair.has_value());
  EXPECT_EQ(pair->a, -7.0L);
  EXPECT_EQ(pair->b, 2.5L);
  const std::vector<std::string> changes = {"AppendJournalLine(y=-7)", "AppendJournalLine(x=2.5)"};
  // Changes lists every call made on the window. Exactly the two journal lines, in reading order,
  // are expected.
  EXPECT_EQ(window_.Changes(), changes) << "the flips move neither focus nor colours";
}

}  // namespace
}  // namespace vor::calc
