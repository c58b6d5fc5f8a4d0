/*
 * Rebuilds the calculator's reading and display of numbers on exact rationals over BigUint, so
 * that each rounding happens once and exactly. RoundToExtended is the single rounding step.
 * ExactOf turns an extended value back into a num/den pair, and Step rounds such a pair, so
 * reading alternates exact arithmetic with rounding. ModelReadValue accumulates digits, then
 * scales them by cached rounded powers of ten from NearestPowerOfTen. ModelFormat finds the exact
 * decimal exponent with FloorLog10 and cuts 18 rounded significant digits down to the shown form.
 */
#include "tests/support/exact_model.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <stdexcept>

namespace vor::calc::testing {
namespace {

// Exponent bounds of the extended format: a denormal's last bit weighs 2^(kMinExponent−63), and a
// rounded exponent above kMaxExponent is overflow.
constexpr int kMinExponent = -16382;  // of the smallest normal value
constexpr int kMaxExponent = 16383;

struct Rational {
  BigUint num, den;
};

// The exact value of finite bits, as num / den.
Rational ExactOf(const ExtendedBits& bits) {
  // The value is significand · 2^shift, and a negative shift goes into the denominator; e.g.
  // significand 2^63 with exponent 0 gives 2^63 / 2^63 = 1.
  const int shift = bits.exponent - 63;
  const BigUint sig(bits.significand);
  if (shift >= 0) return {sig.ShiftedLeft(shift), BigUint(1)};
  return {sig, BigUint(1).ShiftedLeft(-shift)};
}

// The value of bits that hold an integer.
BigUint IntegerOf(const ExtendedBits& bits) {
  const int shift = bits.exponent - 63;
  if (shift >= 0) return BigUint(bits.significand).ShiftedLeft(shift);
  // Drops the bits below the binary point; shifting a 64-bit value by 64 or more is undefined, so
  // that case is written as 0.
  return BigUint(shift <= -64 ? 0 : bits.significand >> -shift);
}

// floor(log2(n / d)).
int FloorLog2(const BigUint& n, const BigUint& d) {
  // The bit-length difference is floor(log2) or one more, and one exact comparison decides; e.g.
  // n=2, d=3 gives estimate 0, and since 2 < 3 the result is −1.
  const int estimate = n.BitLength() - d.BitLength();
  const int below = estimate >= 0 ? Compare(n, d.ShiftedLeft(estimate)) : Compare(n.ShiftedLeft(-estimate), d);
  return below < 0 ? estimate - 1 : estimate;
}

long double ToLongDouble(const ExtendedBits& bits) { return FromBits(bits.negative, bits.significand, bits.exponent); }

std::optional<ExtendedBits> Step(const Rational& exact) {
  // Zero has no leading bit for RoundToExtended to find, so it maps straight to the +0 encoding.
  if (exact.num.IsZero()) return ExtendedBits{false, 0, kMinExponent};
  return RoundToExtended(exact.num, exact.den, 0);
}

}  // namespace

std::optional<ExtendedBits> RoundToExtended(const BigUint& n, const BigUint& d, int shift) {
  const int lead = FloorLog2(n, d) + shift;
  // Clamped at kMinExponent, so values below the normal range get the fixed denormal unit and
  // fewer significant bits.
  int unit = std::max(lead, kMinExponent) - 63;  // weight of the significand's last bit
  // Chosen so the quotient is the significand: n·2^shift / d / 2^unit = n·2^k / d. E.g. n=1, d=3,
  // shift 0 gives lead −2, unit −65, k 65 and quotient floor(2^65/3).
  const int k = shift - unit;
  const Quotient q = k >= 0 ? Divide(n.ShiftedLeft(k), d) : Divide(n, d.ShiftedLeft(-k));
  unsigned __int128 significand = q.value;
  // Rounds to nearest with ties to even: up when the remainder is above half, or exactly half with
  // an odd quotient.
  if (q.halfComparison > 0 || (q.halfComparison == 0 && (significand & 1) != 0)) ++significand;
  // On a carry out of 64 bits the value is 2^64·2^unit, so it is rewritten as 2^63 with the unit
  // one higher.
  if (significand == static_cast<unsigned __int128>(1) << 64) {
    significand >>= 1;
    ++unit;
  }
  // Checked after the carry, which can itself push the exponent past the top.
  if (unit + 63 > kMaxExponent) return std::nullopt;
  return ExtendedBits{false, static_cast<std::uint64_t>(significand), unit + 63};
}

namespace {

const ExtendedBits& NearestPowerOfTen(int k) {
  // Memoized per exponent; std::map never moves its nodes, so returned references stay valid as
  // more powers are added.
  static std::map<int, ExtendedBits> known;
  const auto found = known.find(k);
  if (found != known.end()) return found->second;
  // The largest power the reader asks for is 10^4608, which lies inside the extended range, so the
  // optional holds a value.
  return known.emplace(k, *RoundToExtended(BigUint::PowerOfTen(k), BigUint(1), 0)).first->second;
}

}  // namespace

std::optional<long double> ModelReadValue(std::string_view text) {
  std::size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) ++i;
  // The mantissa, an integer after every rounded step.
  BigUint mantissa;
  bool mantissaOverflow = false;
  long long scale = 0;
  bool afterPoint = false;
  for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
    if (text[i] == '.') {
      afterPoint = true;
      continue;
    }
    if (afterPoint) --scale;
    // Once the mantissa has overflowed, later digits only move the scale.
    if (mantissaOverflow) continue;
    BigUint next = mantissa;
    next.MulSmall(10).AddSmall(static_cast<std::uint32_t>(text[i] - '0'));
    if (next.BitLength() <= 64) {  // exact: no rounding yet
      mantissa = next;
      continue;
    }
    // Past 64 bits the mantissa is rounded to an extended value; being at least 2^64, that value
    // is an integer, so IntegerOf loses nothing.
    const auto rounded = Step({next, BigUint(1)});
    if (!rounded) {
      mantissaOverflow = true;
      continue;
    }
    mantissa = IntegerOf(*rounded);
  }
  if (i < text.size()) scale += std::stoll(std::string(text.substr(i + 1)));

  const long double sign = negative ? -1.0L : 1.0L;
  // The range rules come before the overflow check, so a huge or tiny scale wins over an
  // overflowed mantissa.
  if (scale >= 5120) return sign * std::numeric_limits<long double>::infinity();
  if (scale <= -5120) return sign * 0.0L;
  if (mantissaOverflow) return std::nullopt;

  const long long k = scale < 0 ? -scale : scale;
  // Splits |scale| into at most three powers, applied in this order; e.g. 1000 gives 8, 480 and
  // 512.
  const long long powers[3] = {k % 32, 32 * ((k / 32) % 16), 512 * (k / 512)};
  Rational value{mantissa, BigUint(1)};
  for (const long long power : powers) {
    if (power == 0) continue;
    const Rational p = ExactOf(NearestPowerOfTen(static_cast<int>(power)));
    // A negative scale divides: the reciprocal of p is p.den / p.num.
    const Rational product =
        scale > 0 ? Rational{value.num * p.num, value.den * p.den} : Rational{value.num * p.den, value.den * p.num};
    const auto rounded = Step(product);
    if (!rounded) return std::nullopt;
    value = ExactOf(*rounded);
  }
  // A mantissa that was never scaled fits 64 bits or is already extended, as is any scaled value,
  // so this rounding is exact and always set.
  const auto result = Step(value);
  return sign * ToLongDouble(*result);
}

namespace {

constexpr std::uint64_t kTen6 = 1'000'000, kTen12 = 1'000'000'000'000, kTen17 = 100'000'000'000'000'000,
                        kTen18 = 1'000'000'000'000'000'000;

// m / 10^j as an integer, rounded to nearest with ties to even.
std::uint64_t RoundedQuotient(const Rational& m, int j) {
  const Quotient q =
      j >= 0 ? Divide(m.num, m.den * BigUint::PowerOfTen(j)) : Divide(m.num * BigUint::PowerOfTen(-j), m.den);
  const bool up = q.halfComparison > 0 || (q.halfComparison == 0 && (q.value & 1) != 0);
  return static_cast<std::uint64_t>(q.value) + (up ? 1 : 0);
}

// floor(log10 m), from a floating estimate checked exactly.
int FloorLog10(const Rational& m, long double magnitude) {
  // The floating log10 can land on the wrong side of an integer, so the loop corrects e until m /
  // 10^e lies in [1, 10); e.g. an estimate of 2 for 1000 gives quotient 10, and e becomes 3.
  int e = static_cast<int>(std::floor(std::log10(magnitude)));
  for (;;) {
    const Quotient q =
        e >= 0 ? Divide(m.num, m.den * BigUint::PowerOfTen(e)) : Divide(m.num * BigUint::PowerOfTen(-e), m.den);
    if (q.value >= 10) {
      ++e;
    } else if (q.value == 0) {
      --e;
    } else {
      return e;
    }
  }
}

std::string Padded(std::uint64_t value, int width) {
  std::string digits = std::to_string(value);
  return std::string(static_cast<std::size_t>(std::max(0, width - static_cast<int>(digits.size()))), '0') + digits;
}

std::uint64_t DropHalfUp(std::uint64_t digits, std::uint64_t divisor) {
  // Drops the last digits, rounding halves up: 1234550 / 100 gives 12345 + 1 = 12346.
  return digits / divisor + (digits % divisor >= divisor / 2 ? 1 : 0);
}

}  // namespace

std::string ModelFormat(long double value) {
  // Both zeros compare equal to 0, so −0 also prints as 0.0.
  if (value == 0) return "0.0";
  const ExtendedBits bits = BitsOf(value);
  if (std::isinf(value)) return std::string(16, ' ') + (bits.negative ? "-Inf" : "+Inf");
  const long double magnitude = std::fabs(value);
  const Rational m = ExactOf(bits);
  int e = FloorLog10(m, magnitude);
  const std::string minus = bits.negative ? "-" : "";

  if (magnitude >= 0.1L && magnitude < 10) {
    // Takes value·10^17 rounded to an integer and drops five digits, leaving 12 decimals; e.g. 2.5
    // gives 2500000000000, shown as 2.500000000000.
    const std::uint64_t shown = DropHalfUp(RoundedQuotient(m, -17), 100'000);
    return minus + std::to_string(shown / kTen12) + "." + Padded(shown % kTen12, 12);
  }
  // Keeps 18 significant digits, in [10^17, 10^18]; a round-up to 10^18 becomes 10^17 with e one
  // higher.
  std::uint64_t q18 = RoundedQuotient(m, e - 17);
  if (q18 == kTen18) {
    q18 = kTen17;
    ++e;
  }
  if (magnitude >= 10 && magnitude < 1'000'000) {
    const int dropped = 5 - e;  // of the 17 − e decimals among 18 digits, 12 are shown
    // When the carry made e 6, q18 holds only 11 decimals, so dropped is −1 and a zero is
    // appended; e.g. 999999.99999999999999 shows as 1000000.000000000000.
    std::uint64_t shown = q18 * 10;
    if (dropped >= 0) {
      std::uint64_t divisor = 1;
      for (int i = 0; i < dropped; ++i) divisor *= 10;
      shown = dropped == 0 ? q18 : DropHalfUp(q18, divisor);
    }
    return minus + std::to_string(shown / kTen12) + "." + Padded(shown % kTen12, 12);
  }
  // Keeps 12 significant digits; a carry to 10^12 again moves one digit into the exponent.
  std::uint64_t q12 = DropHalfUp(q18, kTen6);
  if (q12 == kTen12) {
    q12 /= 10;
    ++e;
  }
  const std::string mantissa = std::to_string(q12);
  std::string exponent = Padded(static_cast<std::uint64_t>(std::abs(e)), 4);
  // The exponent keeps two digits below 100 and four from 100 on: 5 gives 05, while 100 stays
  // 0100.
  if (exponent.rfind("00", 0) == 0) exponent.erase(0, 2);
  return (bits.negative ? "-" : " ") + mantissa.substr(0, 1) + "." + mantissa.substr(1) + "E" + (e < 0 ? "-" : "+") +
         exponent;
}

}  // namespace vor::calc::testing
