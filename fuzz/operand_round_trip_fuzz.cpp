// Any register text: reading it ends in a value, a refusal at a position inside the
// text (or just past it), or the overflow fault; a plausible number text reads as
// exactly the value (or the fault) of the exact big-integer reference of the tests;
// an accepted value's display reads back as itself.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "calculator/arithmetic_fault.h"
#include "calculator/number_text.h"
#include "calculator/utf8_text.h"
#include "fuzz/display_read_back.h"
#include "fuzz/fuzz_check.h"
#include "tests/support/exact_model.h"
#include "tests/support/extended_bits.h"

namespace {

// Texts too long to be plausible as numbers need give no particular value: an exponent
// of ten or more digits, more than 128 digits after the point together with an
// exponent, or a mantissa of a thousand digits or more. Only accepted texts are asked.
bool IsPlausibleNumber(std::string_view cleaned) {
  const std::size_t e = cleaned.find_first_of("eE");
  const std::string_view mantissa = cleaned.substr(0, e);
  const std::size_t point = mantissa.find('.');
  const std::size_t fraction = point == std::string_view::npos ? 0 : mantissa.size() - point - 1;
  if (mantissa.size() >= 1000) return false;
  if (e == std::string_view::npos) return true;
  std::string_view exponent = cleaned.substr(e + 1);
  if (exponent.starts_with('+') || exponent.starts_with('-')) exponent.remove_prefix(1);
  return exponent.size() < 10 && fraction <= 128;
}

void RequireExactValue(const std::string& cleaned, const std::optional<long double>& value) {
  if (!IsPlausibleNumber(cleaned)) return;
  const std::optional<long double> exact = vor::calc::testing::ModelReadValue(cleaned);
  vor::fuzzing::Require(exact.has_value() == value.has_value(), value ? "should overflow" : "should not overflow",
                        vor::fuzzing::Escaped(cleaned));
  if (!exact) return;
  const auto got = vor::calc::testing::BitsOf(*value);
  const auto want = vor::calc::testing::BitsOf(*exact);
  vor::fuzzing::Require(got == want, "read a value other than the exact steps give", vor::fuzzing::Escaped(cleaned));
}

// The cleaned text of a register: trimmed, "0" when empty, the first comma a point.
std::string Cleaned(std::string_view raw) {
  std::string text(vor::calc::TrimControlAndBlank(raw));
  if (text.empty()) return "0";
  if (const std::size_t comma = text.find(','); comma != std::string::npos) text[comma] = '.';
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using vor::fuzzing::Require;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  vor::calc::ParsedOperand read;
  try {
    read = vor::calc::ParseOperand(text);
  } catch (const vor::calc::ArithmeticFault& fault) {
    Require(fault.Kind() == vor::calc::FaultKind::Overflow, "reading faults only by overflow", fault.what());
    RequireExactValue(Cleaned(text), std::nullopt);
    return 0;
  }
  if (read.status != 0) {
    const auto last = static_cast<std::int64_t>(vor::calc::CountCharacters(read.text)) + 1;
    Require(read.status >= 1 && read.status <= last, "refusal position outside the text", vor::fuzzing::Escaped(text));
    return 0;
  }
  RequireExactValue(read.text, read.value);
  vor::fuzzing::CheckDisplay(read.value);
  return 0;
}
