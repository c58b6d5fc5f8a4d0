#include "viewer/report/text_search.h"

#include <string.h>  // memmem, memrchr
#include <QChar>
#include <algorithm>
#include <array>
#include <cstring>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vor::viewer {
namespace {

// A byte outside well-formed UTF-8 decodes to a value of its own above Unicode, so
// that it only ever matches the same byte.
constexpr char32_t kFirstStrayByte = 0x110000;

struct Decoded {
  char32_t code;
  std::size_t length;
};

bool IsContinuation(unsigned char byte) { return (byte & 0xC0U) == 0x80U; }

// The character that starts at `pos` (below text.size()): well-formed UTF-8 only,
// no overlong forms, no surrogates.
Decoded DecodeAt(std::string_view text, std::size_t pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  if (lead < 0x80) return {lead, 1};
  const Decoded stray{kFirstStrayByte + lead, 1};
  std::size_t length = 0;
  char32_t code = 0;
  char32_t smallest = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, code = lead & 0x1FU, smallest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, code = lead & 0x0FU, smallest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, code = lead & 0x07U, smallest = 0x10000;
  } else {
    return stray;
  }
  if (text.size() - pos < length) return stray;
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[pos + i]);
    if (!IsContinuation(byte)) return stray;
    code = (code << 6) | (byte & 0x3FU);
  }
  if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return stray;
  return {code, length};
}

char32_t Fold(char32_t code) {
  if (code < 0x80) return code >= 'A' && code <= 'Z' ? code + ('a' - 'A') : code;
  if (code >= kFirstStrayByte) return code;
  return QChar::toCaseFolded(code);
}

std::vector<char32_t> FoldedCharacters(std::string_view text) {
  std::vector<char32_t> folded;
  for (std::size_t pos = 0; pos < text.size();) {
    const Decoded d = DecodeAt(text, pos);
    folded.push_back(Fold(d.code));
    pos += d.length;
  }
  return folded;
}

// The length of the text matched at `pos`, or 0.
std::size_t FoldedMatchAt(std::string_view text, std::size_t pos, const std::vector<char32_t>& needle) {
  const std::size_t start = pos;
  for (const char32_t wanted : needle) {
    if (pos == text.size()) return 0;
    const Decoded d = DecodeAt(text, pos);
    if (Fold(d.code) != wanted) return 0;
    pos += d.length;
  }
  return pos - start;
}

// Every character outside ASCII whose folding changes it, by what it folds to.
std::vector<std::pair<char32_t, char32_t>> BuildUnfoldings() {
  std::vector<std::pair<char32_t, char32_t>> unfoldings;
  for (char32_t code = 0x80; code <= 0x10FFFF; ++code) {
    if (code == 0xD800) code = 0xE000;
    const char32_t folded = QChar::toCaseFolded(code);
    if (folded != code) unfoldings.emplace_back(folded, code);
  }
  std::sort(unfoldings.begin(), unfoldings.end());
  return unfoldings;
}

unsigned char FirstUtf8Byte(char32_t code) {
  if (code < 0x80) return static_cast<unsigned char>(code);
  if (code >= kFirstStrayByte) return static_cast<unsigned char>(code - kFirstStrayByte);
  if (code < 0x800) return static_cast<unsigned char>(0xC0U | (code >> 6));
  if (code < 0x10000) return static_cast<unsigned char>(0xE0U | (code >> 12));
  return static_cast<unsigned char>(0xF0U | (code >> 18));
}

// The bytes that can begin a character folding to `folded`.
class ByteSet {
 public:
  explicit ByteSet(char32_t folded) {
    Add(FirstUtf8Byte(folded));
    if (folded >= 'a' && folded <= 'z') Add(static_cast<unsigned char>(folded - ('a' - 'A')));
    if (folded >= kFirstStrayByte) return;
    static const std::vector<std::pair<char32_t, char32_t>> kUnfoldings = BuildUnfoldings();
    auto it = std::lower_bound(kUnfoldings.begin(), kUnfoldings.end(), std::pair<char32_t, char32_t>(folded, 0));
    for (; it != kUnfoldings.end() && it->first == folded; ++it) {
      Add(FirstUtf8Byte(it->second));
      oneByte_ = false;
    }
    if (folded >= 0x80) oneByte_ = false;
  }

  bool Has(char byte) const { return is_[static_cast<unsigned char>(byte)]; }
  // Every character folding to it is a single byte.
  bool OneByte() const { return oneByte_; }
  // Few enough bytes to compare sixteen text bytes with each at once.
  bool Few() const { return count_ <= bytes_.size(); }
  std::size_t Count() const { return count_; }
  char Only() const { return static_cast<char>(bytes_[0]); }

#if defined(__SSE2__)
  // Bit i set when byte i of the 16 at `p` is in the set; Few() only.
  unsigned Hits(const char* p) const {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    __m128i hits = _mm_setzero_si128();
    for (std::size_t i = 0; i < count_; ++i) {
      hits = _mm_or_si128(hits, _mm_cmpeq_epi8(block, _mm_set1_epi8(static_cast<char>(bytes_[i]))));
    }
    return static_cast<unsigned>(_mm_movemask_epi8(hits));
  }
#endif

 private:
  void Add(unsigned char byte) {
    if (is_[byte]) return;
    is_[byte] = true;
    if (count_ < bytes_.size()) bytes_[count_] = byte;
    ++count_;
  }

  std::array<bool, 256> is_{};
  std::array<unsigned char, 4> bytes_{};
  std::size_t count_ = 0;
  bool oneByte_ = true;
};

// Where a match of a folded needle can start: at a byte that can begin its first
// character and, when that character is always one byte, followed by one that can
// begin its second. The pair keeps a needle beginning with a blank or a digit from
// stopping at every blank or digit of the report.
class MatchStarts {
 public:
  static constexpr std::size_t kNone = std::string_view::npos;

  MatchStarts(std::string_view text, const std::vector<char32_t>& needle) : text_(text), first_(needle[0]) {
    if (needle.size() > 1 && first_.OneByte()) second_.emplace(needle[1]);
  }

  // The first possible start in [from, end of text), or kNone.
  std::size_t Next(std::size_t from) const {
    if (!second_ && first_.Count() == 1) {
      const void* hit = std::memchr(text_.data() + from, first_.Only(), text_.size() - from);
      return hit != nullptr ? Offset(hit) : kNone;
    }
    std::size_t i = from;
#if defined(__SSE2__)
    // A block of 16 and, for the pair, the byte after it.
    const std::size_t reach = second_ ? 17 : 16;
    for (; Few() && text_.size() - i >= reach; i += 16) {
      if (const unsigned hits = Hits(i)) return i + static_cast<std::size_t>(__builtin_ctz(hits));
    }
#endif
    for (; i < text_.size(); ++i) {
      if (IsStart(i)) return i;
    }
    return kNone;
  }

  // The last possible start in [0, before), or kNone; `before` at most the text's size.
  std::size_t Previous(std::size_t before) const {
    if (!second_ && first_.Count() == 1) {
      const void* hit = memrchr(text_.data(), first_.Only(), before);
      return hit != nullptr ? Offset(hit) : kNone;
    }
    std::size_t i = before;
#if defined(__SSE2__)
    if (second_ && i == text_.size() && i != 0) {
      // The pair reads the byte after each block: the text's last byte is checked alone.
      if (IsStart(--i)) return i;
    }
    for (; Few() && i >= 16; i -= 16) {
      if (const unsigned hits = Hits(i - 16)) return i - 16 + static_cast<std::size_t>(31 - __builtin_clz(hits));
    }
#endif
    while (i != 0) {
      if (IsStart(--i)) return i;
    }
    return kNone;
  }

 private:
  std::size_t Offset(const void* p) const {
    return static_cast<std::size_t>(static_cast<const char*>(p) - text_.data());
  }

  bool IsStart(std::size_t i) const {
    if (!first_.Has(text_[i])) return false;
    return !second_ || (i + 1 < text_.size() && second_->Has(text_[i + 1]));
  }

  bool Few() const { return first_.Few() && (!second_ || second_->Few()); }

#if defined(__SSE2__)
  unsigned Hits(std::size_t i) const {
    const unsigned hits = first_.Hits(text_.data() + i);
    return second_ ? hits & second_->Hits(text_.data() + i + 1) : hits;
  }
#endif

  std::string_view text_;
  ByteSet first_;
  std::optional<ByteSet> second_;
};

std::optional<TextMatch> ExactForward(std::string_view text, std::string_view needle, std::size_t from) {
  const void* hit = memmem(text.data() + from, text.size() - from, needle.data(), needle.size());
  if (hit == nullptr) return std::nullopt;
  return TextMatch{static_cast<std::size_t>(static_cast<const char*>(hit) - text.data()), needle.size()};
}

std::optional<TextMatch> ExactBackward(std::string_view text, std::string_view needle, std::size_t before) {
  if (needle.size() > text.size()) return std::nullopt;
  // A match must also fit in the text.
  std::size_t end = std::min(before, text.size() - needle.size() + 1);
  while (end != 0) {
    const void* hit = memrchr(text.data(), needle[0], end);
    if (hit == nullptr) return std::nullopt;
    const auto pos = static_cast<std::size_t>(static_cast<const char*>(hit) - text.data());
    if (std::memcmp(text.data() + pos, needle.data(), needle.size()) == 0) return TextMatch{pos, needle.size()};
    end = pos;
  }
  return std::nullopt;
}

}  // namespace

std::optional<TextMatch> FindForward(std::string_view text, std::string_view needle, std::size_t from, bool matchCase) {
  if (needle.empty() || from >= text.size()) return std::nullopt;
  if (matchCase) return ExactForward(text, needle, from);
  const std::vector<char32_t> folded = FoldedCharacters(needle);
  const MatchStarts starts(text, folded);
  for (std::size_t pos = starts.Next(from); pos != MatchStarts::kNone; pos = starts.Next(pos + 1)) {
    if (const std::size_t length = FoldedMatchAt(text, pos, folded)) return TextMatch{pos, length};
  }
  return std::nullopt;
}

std::optional<TextMatch> FindBackward(std::string_view text, std::string_view needle, std::size_t before,
                                      bool matchCase) {
  if (needle.empty()) return std::nullopt;
  before = std::min(before, text.size());
  if (matchCase) return ExactBackward(text, needle, before);
  const std::vector<char32_t> folded = FoldedCharacters(needle);
  const MatchStarts starts(text, folded);
  for (std::size_t pos = starts.Previous(before); pos != MatchStarts::kNone; pos = starts.Previous(pos)) {
    if (const std::size_t length = FoldedMatchAt(text, pos, folded)) return TextMatch{pos, length};
  }
  return std::nullopt;
}

}  // namespace vor::viewer
