#pragma once
// The operands of a two-operand operation: A from the other register, B from
// the active one, each with its echo line.
#include <optional>

#include "calculator/calculator.h"

namespace vor::calc {

struct OperandValues {
  long double a = 0;  // the other register
  long double b = 0;  // the active register
};

// Nothing when either text was refused (that register marked, the message
// shown); when A's was, nothing was appended. ActiveIsX is the same afterwards
// however the reading ends, an ArithmeticFault thrown while reading A included.
std::optional<OperandValues> ReadOperandPair(Calculator& c);

}  // namespace vor::calc
