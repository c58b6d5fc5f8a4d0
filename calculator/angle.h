#pragma once
// The angle measure and the reading of an angle operand.
#include <optional>

#include "calculator/calculator.h"

namespace vor::calc {

// Index 1 of the angle selector is degrees; every other index is radians.
// Read afresh by each operation that uses it.
bool DegreesSelected(const Calculator& c);

// Reads the active register as ReadActiveOperand does (same refusal and echo
// line) and, when accepted, gives the angle in radians: degrees converted,
// and an angle beyond one full turn brought into [−π, π] by whole turns.
// Throws ArithmeticFault (invalid operation) for an infinite angle or one of
// 2^63 turns or more.
std::optional<long double> ReadAngle(Calculator& c);

}  // namespace vor::calc
