/*
 * Unsigned integers of any size kept as 32-bit limbs, least significant first, with no zero limb
 * on top, so zero is the empty vector and Compare can rank two values by limb count first.
 * Products are worked limb by limb, and PowerOfTen keeps every power it has built in a map. Divide
 * does binary long division: it tries d at each bit position from the top down, comparing with and
 * subtracting d · 2^bit through ShiftedLimb without ever building it. The quotient is gathered in
 * a 128-bit integer, and the remainder is given back only as where it stands against half of d.
 */
#include "tests/support/big_uint.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace vor::calc::testing {

// Peels off the low 32 bits until nothing is left, so zero pushes no limb; e.g. 2^32 + 5 gives
// limbs {5, 1}.
BigUint::BigUint(std::uint64_t value) {
  while (value != 0) {
    limbs_.push_back(static_cast<std::uint32_t>(value));
    value >>= 32;
  }
}

// Restores the no-zero-top-limb rule that Compare and BitLength rely on.
void BigUint::Trim() {
  while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
}

// Counts the bits of the top limb by shifting it down; e.g. limbs {0, 3} give 32 + 2 = 34.
int BigUint::BitLength() const {
  if (limbs_.empty()) return 0;
  int top = 0;
  for (std::uint32_t v = limbs_.back(); v != 0; v >>= 1) ++top;
  return static_cast<int>(limbs_.size() - 1) * 32 + top;
}

// Whole limbs of zeros go below, then each limb moves up by the rest and takes the bits pushed out
// of the limb beneath; part 0 is kept apart because shifting a 32-bit value by 32 is undefined.
// E.g. {0x80000001} shifted by 1 gives {2, 1}.
BigUint BigUint::ShiftedLeft(int bits) const {
  if (IsZero()) return {};
  BigUint r;
  const int whole = bits / 32, part = bits % 32;
  r.limbs_.assign(static_cast<std::size_t>(whole), 0);
  std::uint32_t carry = 0;
  for (const std::uint32_t limb : limbs_) {
    r.limbs_.push_back(part == 0 ? limb : (limb << part) | carry);
    carry = part == 0 ? 0 : limb >> (32 - part);
  }
  r.limbs_.push_back(carry);
  r.Trim();
  return r;
}

// Limb times factor plus carry stays below 2^64, since (2^32−1)^2 + 2^32−1 < 2^64; a factor of 0
// leaves zero limbs that Trim empties.
BigUint& BigUint::MulSmall(std::uint32_t factor) {
  std::uint64_t carry = 0;
  for (std::uint32_t& limb : limbs_) {
    const std::uint64_t v = static_cast<std::uint64_t>(limb) * factor + carry;
    limb = static_cast<std::uint32_t>(v);
    carry = v >> 32;
  }
  if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
  Trim();
  return *this;
}

// The carry may run past the top, adding one limb; a nonzero sum never leaves a zero top, so no
// Trim is needed.
BigUint& BigUint::AddSmall(std::uint32_t addend) {
  std::uint64_t carry = addend;
  for (std::size_t i = 0; carry != 0; ++i) {
    if (i == limbs_.size()) limbs_.push_back(0);
    const std::uint64_t v = static_cast<std::uint64_t>(limbs_[i]) + carry;
    limbs_[i] = static_cast<std::uint32_t>(v);
    carry = v >> 32;
  }
  return *this;
}

// Throws before any limb changes; because *this >= smaller, no borrow is left past the top limb.
BigUint& BigUint::Subtract(const BigUint& smaller) {
  if (Compare(*this, smaller) < 0) throw std::logic_error("BigUint::Subtract below zero");
  std::int64_t borrow = 0;
  for (std::size_t i = 0; i < limbs_.size(); ++i) {
    std::int64_t v =
        static_cast<std::int64_t>(limbs_[i]) - borrow - (i < smaller.limbs_.size() ? smaller.limbs_[i] : 0);
    borrow = v < 0 ? 1 : 0;
    if (v < 0) v += std::int64_t{1} << 32;
    limbs_[i] = static_cast<std::uint32_t>(v);
  }
  Trim();
  return *this;
}

// Joins the source limb moved up by `part` with the top bits of the limb below it; e.g. with bits
// 33, limb 1 is (limbs_[0] << 1) | 0.
std::uint32_t BigUint::ShiftedLimb(std::size_t index, int bits) const {
  const std::size_t whole = static_cast<std::size_t>(bits / 32);
  const int part = bits % 32;
  if (index < whole) return 0;
  const std::size_t i = index - whole;
  const std::uint32_t high = i < limbs_.size() ? limbs_[i] : 0;
  if (part == 0) return high;
  const std::uint32_t low = i >= 1 && i - 1 < limbs_.size() ? limbs_[i - 1] : 0;
  return (high << part) | (low >> (32 - part));
}

// A zero d matches only zero. Different bit lengths decide at once; equal ones give both sides the
// same limb count, so a top-down walk over this value's limbs covers every limb of the shifted d.
int BigUint::CompareShifted(const BigUint& d, int bits) const {
  if (d.IsZero()) return IsZero() ? 0 : 1;
  const int dLength = d.BitLength() + bits;
  const int length = BitLength();
  if (length != dLength) return length < dLength ? -1 : 1;
  for (std::size_t i = limbs_.size(); i-- > 0;) {
    const std::uint32_t other = d.ShiftedLimb(i, bits);
    if (limbs_[i] != other) return limbs_[i] < other ? -1 : 1;
  }
  return 0;
}

// Limbs below bits/32 are left alone; the walk runs to first + d.limbs_.size(), the limb that
// takes the bits shifted out of d's top, and further only while a borrow remains.
BigUint& BigUint::SubtractShifted(const BigUint& d, int bits) {
  if (CompareShifted(d, bits) < 0) throw std::logic_error("BigUint::SubtractShifted below zero");
  std::int64_t borrow = 0;
  const std::size_t first = static_cast<std::size_t>(bits / 32), last = first + d.limbs_.size();
  for (std::size_t i = first; i < limbs_.size() && (i <= last || borrow != 0); ++i) {
    std::int64_t v = static_cast<std::int64_t>(limbs_[i]) - borrow - d.ShiftedLimb(i, bits);
    borrow = v < 0 ? 1 : 0;
    if (v < 0) v += std::int64_t{1} << 32;
    limbs_[i] = static_cast<std::uint32_t>(v);
  }
  Trim();
  return *this;
}

// Row i adds a_i · b_j and the earlier partial sums into r[i+j]; slot i + b.size has not been
// written by any earlier row, so the row's last carry is assigned, not added.
BigUint operator*(const BigUint& a, const BigUint& b) {
  if (a.IsZero() || b.IsZero()) return {};
  BigUint r;
  r.limbs_.assign(a.limbs_.size() + b.limbs_.size(), 0);
  for (std::size_t i = 0; i < a.limbs_.size(); ++i) {
    std::uint64_t carry = 0;
    for (std::size_t j = 0; j < b.limbs_.size(); ++j) {
      const std::uint64_t v = static_cast<std::uint64_t>(a.limbs_[i]) * b.limbs_[j] + r.limbs_[i + j] + carry;
      r.limbs_[i + j] = static_cast<std::uint32_t>(v);
      carry = v >> 32;
    }
    r.limbs_[i + b.limbs_.size()] = static_cast<std::uint32_t>(carry);
  }
  r.Trim();
  return r;
}

// With no zero top limbs, more limbs means a larger number; equal counts fall to a walk from the
// top limb.
int Compare(const BigUint& a, const BigUint& b) {
  if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
  for (std::size_t i = a.limbs_.size(); i-- > 0;) {
    if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
  }
  return 0;
}

const BigUint& BigUint::PowerOfTen(int k) {
  // Built from 10^(64·i) so that any power costs a few small multiplications.
  static std::map<int, BigUint> known;
  // References stay valid as the map grows, since std::map never moves its elements; k = 0 stores
  // 1 untouched.
  const auto found = known.find(k);
  if (found != known.end()) return found->second;
  BigUint power(1);
  // E.g. k = 130: 10^128 comes from 10^64 · 10^64, then two multiplications by ten.
  if (k % 64 != 0) {
    power = PowerOfTen(k - k % 64);
    for (int i = 0; i < k % 64; ++i) power.MulSmall(10);
  } else if (k == 64) {
    for (int i = 0; i < 64; ++i) power.MulSmall(10);
  } else if (k > 64) {
    power = PowerOfTen(k - 64) * PowerOfTen(64);
  }
  return known.emplace(k, power).first->second;
}

Quotient Divide(const BigUint& n, const BigUint& d) {
  if (d.IsZero()) throw std::logic_error("Divide by zero");
  Quotient q;
  BigUint rest = n;
  // Starts at the highest bit where d · 2^bit could fit; each bit where it fits is subtracted and
  // set in the quotient. E.g. n = 13, d = 3: bits 2 and 0 fit, giving 4 and then 1, so q = 4 + 1 =
  // 5 with rest 1.
  for (int bit = std::max(0, n.BitLength() - d.BitLength()); bit >= 0; --bit) {
    if (bit >= 120) throw std::logic_error("Divide: quotient too large");
    if (rest.CompareShifted(d, bit) >= 0) {
      rest.SubtractShifted(d, bit);
      q.value |= static_cast<unsigned __int128>(1) << bit;
    }
  }
  // Compares 2r with d to place the remainder below, at, or above half of d; e.g. n = 7, d = 4
  // leaves r = 3, and 6 > 4 gives 1.
  q.halfComparison = Compare(rest.ShiftedLeft(1), d);
  return q;
}

}  // namespace vor::calc::testing
