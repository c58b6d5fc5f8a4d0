/*
 * Runs each unary operation through ExpectRow with one operand. Each row gives the register texts,
 * the angle measure and the active register, and ExpectRow derives the expected journal, register
 * texts and boxes from the row's outcome. The rows cover successes, refusals in the order the
 * operations test them, arithmetic faults those refusals let through, and operands that read as
 * infinity. Two further tests show that a refused text stops every operation, and that the pi key
 * writes its text without an echo.
 */
#include "calculator/unary_operations.h"

#include <gtest/gtest.h>

#include "tests/calculator/operation_table.h"

namespace vor::calc {
namespace {

using namespace vor::calc::testing;

// Short names for the active-register column of the table.
constexpr Register kX = Register::X;
constexpr Register kY = Register::Y;

TEST(UnaryOperations, WorkedValuesRefusalsAndFaults) {
  // Worked points. In degrees, sin 180 shows -5.0E-20 and tan 90 a finite -3.99E+19, and measure
  // index 2 counts as radians. ln takes the denormal 1.1e-4950 but refuses 7.3e-4951, and it
  // refuses -0 and the empty text as too small, not as negative. exp accepts 11356.5 and refuses
  // 11356.50001. sqr accepts ±1e2460, which reads one unit below the value nearest 10^2460, and
  // refuses three units above it. 1/ of 1e-4940 passes the zero check and then overflows. «1e5120»
  // reads as infinity, so 1/ of it shows 0.0 for both signs.
  const OperationRow rows[] = {
      // Each function's success; angles in both measures.
      {"sin", Sine, kRadians, kX, "1", "", Shows{"sin(x)=0.841470984808 --> x"}},
      {"sin", Sine, kDegrees, kX, "2.5", "", Shows{"sin(x)= 4.36193873653E-02 --> x"}},
      {"sin", Sine, kDegrees, kX, "180", "", Shows{"sin(x)=-5.01655761267E-20 --> x"}},
      {"sin", Sine, kDegrees, kX, "390", "", Shows{"sin(x)=0.500000000000 --> x"}},
      {"sin", Sine, kRadians, kX, "", "", Shows{"sin(x)=0.0 --> x"}},
      {"sin", Sine, kRadians, kY, "1", "-1", Shows{"sin(y)=-0.841470984808 --> y"}},
      {"cos", Cosine, kRadians, kX, "", "", Shows{"cos(x)=1.000000000000 --> x"}},
      {"cos", Cosine, kDegrees, kX, "-60", "", Shows{"cos(x)=0.500000000000 --> x"}},
      {"tan", Tangent, kRadians, kX, "1", "", Shows{"tan(x)=1.557407724655 --> x"}},
      {"tan", Tangent, kDegrees, kX, "45", "", Shows{"tan(x)=1.000000000000 --> x"}},
      {"tan", Tangent, kDegrees, kX, "90", "", Shows{"tan(x)=-3.98679762981E+19 --> x"}},
      {"atan", ArcTangent, kRadians, kX, "1", "", Shows{"atan(x)=0.785398163397 --> x"}},
      {"atan", ArcTangent, kDegrees, kX, "1", "", Shows{"atan(x)=45.000000000000 --> x"}},
      {"atan", ArcTangent, 2, kX, "1", "", Shows{"atan(x)=0.785398163397 --> x"}},  // not degrees
      {"ln", NaturalLogarithm, kRadians, kX, "2", "", Shows{"ln(x)=0.693147180560 --> x"}},
      {"ln", NaturalLogarithm, kRadians, kX, "1.1e-4950", "", Shows{"ln(x)=-11397.706772019633 --> x"}},
      {"exp", Exponential, kRadians, kX, "1", "", Shows{"exp(x)=2.718281828459 --> x"}},
      {"exp", Exponential, kRadians, kX, "11356.5", "", Shows{"exp(x)= 1.16220766207E+4932 --> x"}},
      {"exp", Exponential, kRadians, kX, "-20000", "", Shows{"exp(x)=0.0 --> x"}},
      {"sqrt", SquareRoot, kRadians, kX, "2", "", Shows{"sqrt(x)=1.414213562373 --> x"}},
      {"sqrt", SquareRoot, kRadians, kX, "-0", "", Shows{"sqrt(x)=0.0 --> x"}},
      {"sqr", Square, kRadians, kX, "0.05", "", Shows{"sqr(x)= 2.50000000000E-03 --> x"}},
      {"sqr", Square, kRadians, kX, "1e2460", "", Shows{"sqr(x)= 1.00000000000E+4920 --> x"}},
      {"sqr", Square, kRadians, kX, "-1e2460", "", Shows{"sqr(x)= 1.00000000000E+4920 --> x"}},
      {"1/", Reciprocal, kRadians, kX, "3", "", Shows{"(1/x)=0.333333333333 --> x"}},
      {"1/", Reciprocal, kRadians, kY, "", "-4", Shows{"(1/y)=-0.250000000000 --> y"}},

      // Refusals, the first that holds.
      {"ln", NaturalLogarithm, kRadians, kX, "-1", "", Refuses{NegativeNumber}},
      {"ln", NaturalLogarithm, kRadians, kX, "", "", Refuses{NumberTooSmall}},
      {"ln", NaturalLogarithm, kRadians, kX, "-0", "", Refuses{NumberTooSmall}},
      {"ln", NaturalLogarithm, kRadians, kX, "7.3e-4951", "", Refuses{NumberTooSmall}},  // 2·2^-16445
      {"exp", Exponential, kRadians, kX, "11356.50001", "", Refuses{NumberTooLarge}},
      {"sqrt", SquareRoot, kRadians, kX, "-4", "", Refuses{NegativeNumber}},
      {"sqr", Square, kRadians, kX, "1e2461", "", Refuses{NumberTooLarge}},
      {"sqr", Square, kRadians, kX, "-1e2461", "", Refuses{NumberTooLarge}},
      {"sqr", Square, kRadians, kX, "1.00000000000000000005e2460", "", Refuses{NumberTooLarge}},  // limit + 3 units
      {"1/", Reciprocal, kRadians, kX, "0", "", Refuses{ZeroNumber}},
      {"1/", Reciprocal, kRadians, kX, "-0", "", Refuses{ZeroNumber}},

      // Faults the refusals let through.
      {"1/", Reciprocal, kRadians, kX, "1e-4940", "", Faults{kOverflowFault}},
      {"sin", Sine, kRadians, kX, "1e20", "", Faults{kInvalidFault}},  // 2^63 turns or more
      {"cos", Cosine, kDegrees, kX, "-4e21", "", Faults{kInvalidFault}},
      {"tan", Tangent, kRadians, kX, "6e19", "", Faults{kInvalidFault}},

      // Infinite operands.
      {"sin", Sine, kRadians, kX, "1e5120", "", Faults{kInvalidFault}},
      {"cos", Cosine, kDegrees, kX, "-1e5120", "", Faults{kInvalidFault}},
      {"tan", Tangent, kRadians, kX, "1e5120", "", Faults{kInvalidFault}},
      {"atan", ArcTangent, kRadians, kX, "1e5120", "", Shows{"atan(x)=1.570796326795 --> x"}},
      {"atan", ArcTangent, kDegrees, kX, "-1e5120", "", Shows{"atan(x)=-90.000000000000 --> x"}},
      {"ln", NaturalLogarithm, kRadians, kX, "1e5120", "", Shows{"ln(x)=                +Inf --> x"}},
      {"ln", NaturalLogarithm, kRadians, kX, "-1e5120", "", Refuses{NegativeNumber}},
      {"exp", Exponential, kRadians, kX, "1e5120", "", Refuses{NumberTooLarge}},
      {"exp", Exponential, kRadians, kX, "-1e5120", "", Faults{kInvalidFault}},
      {"sqrt", SquareRoot, kRadians, kX, "1e5120", "", Shows{"sqrt(x)=                +Inf --> x"}},
      {"sqrt", SquareRoot, kRadians, kX, "-1e5120", "", Refuses{NegativeNumber}},
      {"sqr", Square, kRadians, kX, "1e5120", "", Refuses{NumberTooLarge}},
      {"sqr", Square, kRadians, kX, "-1e5120", "", Refuses{NumberTooLarge}},
      {"1/", Reciprocal, kRadians, kX, "1e5120", "", Shows{"(1/x)=0.0 --> x"}},
      {"1/", Reciprocal, kRadians, kX, "-1e5120", "", Shows{"(1/x)=0.0 --> x"}},
  };
  // ExpectRow builds its own window for each row, and the trace names the row so that a failure
  // shows which one it was.
  for (const OperationRow& row : rows) {
    SCOPED_TRACE(Describe(row));
    ExpectRow(row, Operands::One);
  }
}

// «1e» is refused at character 3, so each of the nine operations marks X and shows the
// not-a-number box, leaving Y and the journal untouched.
TEST(UnaryOperations, RefusedTextStopsBeforeTheOperation) {
  for (void (*operation)(Calculator&) :
       {Sine, Cosine, Tangent, ArcTangent, NaturalLogarithm, Exponential, SquareRoot, Square, Reciprocal}) {
    // A fresh window for each operation keeps the box count at one.
    FakeCalcWindow window;
    window.Type(Register::X, "1e");
    window.Type(Register::Y, "5");
    Calculator c(window);
    operation(c);
    EXPECT_EQ(window.Text(Register::X), "1e Błąd");
    EXPECT_EQ(window.Text(Register::Y), "5");
    EXPECT_TRUE(window.Journal().empty());
    ASSERT_EQ(window.Boxes().size(), 1U);
    EXPECT_EQ(window.Boxes()[0].text, "Dana nie jest liczbą");
  }
}

// EnterPi writes the pi text into the active register, even over a marked refusal. It adds no echo
// and opens no box, and the active register stays as it was.
TEST(UnaryOperations, PiKeyReplacesTheActiveTextOnly) {
  FakeCalcWindow window;
  window.Type(Register::X, "1,5,3 Błąd");
  window.Type(Register::Y, "7");
  Calculator c(window);
  EnterPi(c);
  EXPECT_EQ(window.Text(Register::X), "3.14159265358979323846");
  c.ActiveIsX = false;
  EnterPi(c);
  EXPECT_EQ(window.Text(Register::Y), "3.14159265358979323846");
  EXPECT_FALSE(c.ActiveIsX);
  const std::vector<std::string> changes = {
      "SetRegisterText(X, 3.14159265358979323846)",
      "SetRegisterText(Y, 3.14159265358979323846)",
  };
  EXPECT_EQ(window.Changes(), changes) << "no journal line, no box";
}

}  // namespace
}  // namespace vor::calc
