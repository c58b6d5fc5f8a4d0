#pragma once
// Searching well-formed UTF-8 the way QString's indexOf and lastIndexOf do, in byte
// offsets: the reference that the report search's tests and its fuzz target compare
// the fast search with. Characters outside the Basic Multilingual Plane are not used.
#include <QString>
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "viewer/report/text_search.h"
#include "viewer/settings/windows_1250.h"

namespace vor::report_test {

// Characters of `text` that start before `offset`: one UTF-16 unit each.
inline qsizetype CharactersBefore(std::string_view text, std::size_t offset) {
  qsizetype count = 0;
  for (std::size_t i = 0; i < std::min(offset, text.size()); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0U) != 0x80U) ++count;
  }
  return count;
}

inline QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::optional<vor::viewer::TextMatch> QtMatch(const QString& text, qsizetype index, qsizetype length) {
  if (index < 0) return std::nullopt;
  return vor::viewer::TextMatch{static_cast<std::size_t>(text.left(index).toUtf8().size()),
                                static_cast<std::size_t>(text.mid(index, length).toUtf8().size())};
}

inline Qt::CaseSensitivity Sensitivity(bool matchCase) { return matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive; }

// An empty needle matches nothing, unlike in QString.
inline std::optional<vor::viewer::TextMatch> QtForward(std::string_view text, std::string_view needle, std::size_t from,
                                                       bool matchCase) {
  if (needle.empty()) return std::nullopt;
  const QString t = FromUtf8(text);
  const QString n = FromUtf8(needle);
  // A match starts at a character: the first one at or after `from`.
  return QtMatch(t, t.indexOf(n, CharactersBefore(text, from), Sensitivity(matchCase)), n.size());
}

inline std::optional<vor::viewer::TextMatch> QtBackward(std::string_view text, std::string_view needle,
                                                        std::size_t before, bool matchCase) {
  if (needle.empty()) return std::nullopt;
  const QString t = FromUtf8(text);
  const QString n = FromUtf8(needle);
  const qsizetype starts = CharactersBefore(text, before);
  if (starts == 0) return std::nullopt;
  return QtMatch(t, t.lastIndexOf(n, starts - 1, Sensitivity(matchCase)), n.size());
}

// The characters of random texts, each as UTF-8: ASCII letters, digits and blanks
// first (SearchAsciiCharacters of them), then every character of the upper half of
// Windows-1250 (the Polish letters among them), then a few letters outside it that
// fold onto ASCII or that ASCII letters become in upper or lower case.
inline constexpr std::size_t kSearchAsciiCharacters = 14;
inline std::vector<std::string> SearchAlphabet() {
  std::vector<std::string> alphabet;
  for (const char c : std::string_view("aAbBkKsSzZ09 .")) alphabet.emplace_back(1, c);
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    alphabet.push_back(vor::viewer::Windows1250ToUtf8(std::string(1, static_cast<char>(byte))));
  }
  for (const char* extra : {"\u212A", "\u017F", "\u0130", "\u0131"}) alphabet.emplace_back(extra);
  return alphabet;
}

}  // namespace vor::report_test
