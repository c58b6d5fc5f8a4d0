#include "calculator/angle.h"

#include <cmath>

#include "calculator/checked_math.h"
#include "calculator/constants.h"
#include "calculator/register_machine.h"

namespace vor::calc {
namespace {

// m − n × full turn for the nearest whole count n (ties to even), the product
// rounded before the subtraction. The count is kept in 64 bits, so every angle
// below 2^63 turns ends up within half a turn.
long double ReduceByWholeTurns(long double magnitude) {
  if (!(magnitude > kFullTurn)) return magnitude;
  const long double turns = CheckedDivide(magnitude, kFullTurn);
  const std::int64_t count = CheckedRoundToInt64(turns);
  const long double whole = CheckedMultiply(static_cast<long double>(count), kFullTurn);
  return CheckedSubtract(magnitude, whole);
}

}  // namespace

bool DegreesSelected(const Calculator& c) { return c.window.AngleMeasureIndex() == 1; }

std::optional<long double> ReadAngle(Calculator& c) {
  std::optional<long double> angle = ReadActiveOperand(c);
  if (!angle) return std::nullopt;
  if (DegreesSelected(c)) *angle = CheckedMultiply(*angle, kDegreeFactor);
  const bool negative = *angle < 0;
  const long double reduced = ReduceByWholeTurns(std::fabs(*angle));
  return negative ? -reduced : reduced;
}

}  // namespace vor::calc
