/*
 * Builds each fault's exception from its kind's message and wraps the C floating-point status
 * flags. A checked step clears the flags, runs, then tests them, so each step throws at most one
 * ArithmeticFault. A step that raised several flags reports the first of invalid, division by zero
 * and overflow.
 */
#include "calculator/arithmetic_fault.h"

#include <cfenv>

namespace vor::calc {
namespace {

const char* FaultText(FaultKind kind) {
  switch (kind) {
    case FaultKind::InvalidOperation: return "Invalid floating point operation";
    case FaultKind::DivisionByZero: return "Floating point division by zero";
    case FaultKind::Overflow: return "Floating point overflow";
  }
  // Reached only for a value outside the three enumerators, such as a cast integer, which then
  // reads as an invalid operation.
  return "Invalid floating point operation";
}

}  // namespace

ArithmeticFault::ArithmeticFault(FaultKind kind) : std::runtime_error(FaultText(kind)), kind_(kind) {}

void ClearFpFlags() { std::feclearexcept(FE_ALL_EXCEPT); }

void ThrowOnFpFault() {
  // Underflow, inexact and denormal flags are deliberately not looked at.
  const int raised = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
  if (raised & FE_INVALID) throw ArithmeticFault(FaultKind::InvalidOperation);
  if (raised & FE_DIVBYZERO) throw ArithmeticFault(FaultKind::DivisionByZero);
  if (raised & FE_OVERFLOW) throw ArithmeticFault(FaultKind::Overflow);
}

long double FpBarrier(long double value) {
  volatile long double held = value;
  return held;
}

}  // namespace vor::calc
