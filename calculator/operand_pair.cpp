#include "calculator/operand_pair.h"

#include "calculator/register_machine.h"

namespace vor::calc {
namespace {

// Makes the other register the one that ReadOperand reads, for as long as it
// lives. Neither the focus nor the colours change.
class OtherRegisterActive {
 public:
  explicit OtherRegisterActive(Calculator& c) : c_(c), activeIsX_(c.ActiveIsX) { c_.ActiveIsX = !activeIsX_; }
  ~OtherRegisterActive() { c_.ActiveIsX = activeIsX_; }
  OtherRegisterActive(const OtherRegisterActive&) = delete;
  OtherRegisterActive& operator=(const OtherRegisterActive&) = delete;

 private:
  Calculator& c_;
  const bool activeIsX_;
};

std::optional<long double> ReadOtherRegister(Calculator& c) {
  const OtherRegisterActive other(c);
  return ReadActiveOperand(c);
}

}  // namespace

std::optional<OperandValues> ReadOperandPair(Calculator& c) {
  const std::optional<long double> a = ReadOtherRegister(c);
  if (!a) return std::nullopt;
  const std::optional<long double> b = ReadActiveOperand(c);
  if (!b) return std::nullopt;
  return OperandValues{*a, *b};
}

}  // namespace vor::calc
