/*
 * Runs each one-operand key on the active register. It reads the active register or an angle,
 * refuses out-of-domain values with FailActive and an error code before computing, and otherwise
 * reports the checked result into the same register. A refused read returns at once, since the
 * reading has already marked the register. An ArithmeticFault from the checked functions is not
 * caught here.
 */
#include "calculator/unary_operations.h"

#include <cmath>
#include <string>

#include "calculator/angle.h"
#include "calculator/checked_math.h"
#include "calculator/constants.h"
#include "calculator/register_machine.h"
#include "calculator/report_result.h"

namespace vor::calc {

// Comparisons with zero below are IEEE ones: minus zero is neither negative
// nor different from zero.

void Sine(Calculator& c) {
  const auto angle = ReadAngle(c);
  if (!angle) return;
  ReportResult(c, OpSin, CheckedSin(*angle));
}

void Cosine(Calculator& c) {
  const auto angle = ReadAngle(c);
  if (!angle) return;
  ReportResult(c, OpCos, CheckedCos(*angle));
}

// The quotient of sine and cosine of one angle, never a separate tangent:
// the refusal must see the very cosine that divides.
void Tangent(Calculator& c) {
  const auto angle = ReadAngle(c);
  if (!angle) return;
  const long double sine = CheckedSin(*angle);
  const long double cosine = CheckedCos(*angle);
  // An exact zero cosine becomes a register refusal, where CheckedDivide would otherwise throw its
  // division-by-zero fault.
  if (cosine == 0) return FailActive(c, DivisionByZero);
  ReportResult(c, OpTan, CheckedDivide(sine, cosine));
}

void ArcTangent(Calculator& c) {
  const auto x = ReadActiveOperand(c);
  if (!x) return;
  const long double radians = CheckedAtan(*x);
  // Converts the radians to degrees when degrees are selected: atan(1) is about 0.785, and it is
  // shown as about 45.
  ReportResult(c, OpAtan, DegreesSelected(c) ? CheckedMultiply(radians, kRadianFactor) : radians);
}

void NaturalLogarithm(Calculator& c) {
  const auto x = ReadActiveOperand(c);
  if (!x) return;
  if (*x < 0) return FailActive(c, NegativeNumber);
  // Minus zero passes the test above but not this one, so it is refused as NumberTooSmall;
  // CheckedLog never receives zero.
  if (*x < kLogarithmFloor) return FailActive(c, NumberTooSmall);
  ReportResult(c, OpLn, CheckedLog(*x));
}

void Exponential(Calculator& c) {
  const auto x = ReadActiveOperand(c);
  if (!x) return;
  // Only large positive values are refused; a very negative argument goes on to CheckedExp, whose
  // underflow passes quietly.
  if (*x > kExponentialLimit) return FailActive(c, NumberTooLarge);
  ReportResult(c, OpExp, CheckedExp(*x));
}

void SquareRoot(Calculator& c) {
  const auto x = ReadActiveOperand(c);
  if (!x) return;
  if (*x < 0) return FailActive(c, NegativeNumber);
  ReportResult(c, OpSqrt, CheckedSqrt(*x));
}

void Square(Calculator& c) {
  const auto x = ReadActiveOperand(c);
  if (!x) return;
  // Bounding the magnitude near 10^2460 keeps the square below about 10^4920, within the extended
  // range.
  if (std::fabs(*x) > kSquareLimit) return FailActive(c, NumberTooLarge);
  ReportResult(c, OpSqr, CheckedMultiply(*x, *x));
}

void Reciprocal(Calculator& c) {
  const auto x = ReadActiveOperand(c);
  if (!x) return;
  // Minus zero also equals zero here, so it is refused rather than divided.
  if (*x == 0) return FailActive(c, ZeroNumber);
  ReportResult(c, OpRecip, CheckedDivide(1, *x));
}

// Pi is entered as text and read later by the parser like typed input; it produces no journal
// line.
void EnterPi(Calculator& c) { SetActiveText(c, std::string(kPiText)); }

}  // namespace vor::calc
