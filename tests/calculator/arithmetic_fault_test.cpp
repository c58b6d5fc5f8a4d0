/*
 * Checks that ThrowOnFpFault reports the floating-point flags raised since ClearFpFlags as an
 * ArithmeticFault of the matching kind, each kind with a fixed message. It also checks that
 * underflow, denormal and inexact results raise nothing. Operands pass through FpBarrier so each
 * operation runs at run time and sets its flag, instead of being folded at compile time.
 */
#include "calculator/arithmetic_fault.h"

#include <gtest/gtest.h>

#include <limits>

namespace vor::calc {
namespace {

// Operands come through FpBarrier, so every step runs at run time.
long double Runtime(long double v) { return FpBarrier(v); }

// Clears the flags, runs the step, then asks ThrowOnFpFault for the kind. When nothing is thrown,
// the test is marked failed and the returned kind does not matter.
FaultKind FaultOf(long double (*step)()) {
  ClearFpFlags();
  const long double result = FpBarrier(step());
  try {
    ThrowOnFpFault();
  } catch (const ArithmeticFault& fault) {
    return fault.Kind();
  }
  ADD_FAILURE() << "no fault, result " << static_cast<double>(result);
  return FaultKind::InvalidOperation;
}

TEST(ArithmeticFault, EachFlagThrowsItsText) {
  const long double inf = std::numeric_limits<long double>::infinity();
  (void)inf;
  EXPECT_EQ(FaultOf([] {
              return Runtime(std::numeric_limits<long double>::infinity()) -
                     std::numeric_limits<long double>::infinity();
            }),
            FaultKind::InvalidOperation);
  EXPECT_EQ(FaultOf([] { return Runtime(1.0L) / Runtime(0.0L); }), FaultKind::DivisionByZero);
  EXPECT_EQ(FaultOf([] { return Runtime(std::numeric_limits<long double>::max()) * 2; }), FaultKind::Overflow);
  EXPECT_STREQ(ArithmeticFault(FaultKind::InvalidOperation).what(), "Invalid floating point operation");
  EXPECT_STREQ(ArithmeticFault(FaultKind::DivisionByZero).what(), "Floating point division by zero");
  EXPECT_STREQ(ArithmeticFault(FaultKind::Overflow).what(), "Floating point overflow");
}

TEST(ArithmeticFault, UnderflowDenormalsAndInexactAreNotFaults) {
  ClearFpFlags();
  // Each result is stored to a volatile so the division is really performed; the flags these steps
  // raise are ones ThrowOnFpFault must not report.
  volatile long double sink = Runtime(std::numeric_limits<long double>::min()) / 3;  // denormal, inexact
  sink = Runtime(std::numeric_limits<long double>::denorm_min()) / 4;                // underflow to zero
  sink = Runtime(1.0L) / 3;
  (void)sink;
  EXPECT_NO_THROW(ThrowOnFpFault());
}

TEST(ArithmeticFault, ClearingForgetsEarlierSteps) {
  // No ClearFpFlags comes first here: the division by zero leaves its flag set, and only the clear
  // two lines below keeps ThrowOnFpFault quiet.
  volatile long double sink = Runtime(1.0L) / Runtime(0.0L);
  (void)sink;
  ClearFpFlags();
  EXPECT_NO_THROW(ThrowOnFpFault());
}

}  // namespace
}  // namespace vor::calc
