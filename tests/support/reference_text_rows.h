#pragma once
// Word wrap done the plain way, word by word: slow, but plainly right. A word
// (a run of non-blanks) goes on the row when it fits whole; otherwise on a new
// row when the current one holds anything, and when it does not fit an empty row
// either it is cut into as many characters as each row takes. Of a run of blanks
// every blank that fits goes on the row; the first that does not and the rest
// of the run hang at its end. The row layout's tests and its fuzz target compare
// the fast layout with it.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "viewer/report/text_rows.h"

namespace vor::report_test {

struct ReferenceCharacter {
  std::size_t offset;
  bool blank;
  bool tab;
  char32_t codePoint;
};

inline std::vector<ReferenceCharacter> ReferenceCharacters(std::string_view line) {
  std::vector<ReferenceCharacter> characters;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const bool continuation = (static_cast<unsigned char>(line[i]) & 0xC0U) == 0x80U;
    if (continuation && i > 0) continue;
    characters.push_back({i, line[i] == ' ' || line[i] == '\t', line[i] == '\t', vor::viewer::CodePointAt(line, i)});
  }
  return characters;
}

inline std::vector<std::size_t> ReferenceRowStarts(std::string_view line, const vor::viewer::RowMetrics& metrics) {
  const std::int64_t width = metrics.rowWidth < 1 ? 1 : metrics.rowWidth;
  const std::int64_t stop = metrics.tabStop < 1 ? 1 : metrics.tabStop;
  const std::vector<ReferenceCharacter> characters = ReferenceCharacters(line);
  const auto widthOf = [&](const ReferenceCharacter& c, std::int64_t x) -> std::int64_t {
    if (c.tab) return stop - x % stop;
    if (!metrics.advance) return 1;
    const std::int64_t w = metrics.advance(c.codePoint);
    return w < 0 ? 0 : w;
  };
  std::vector<std::size_t> starts{0};
  std::int64_t x = 0;
  std::size_t i = 0;
  const auto newRow = [&](std::size_t at) {
    starts.push_back(characters[at].offset);
    x = 0;
  };
  while (i < characters.size()) {
    if (characters[i].blank) {
      while (i < characters.size() && characters[i].blank) {
        const std::int64_t w = widthOf(characters[i], x);
        if (x + w <= width) {
          x += w;
          ++i;
          continue;
        }
        while (i < characters.size() && characters[i].blank) ++i;
        if (i < characters.size()) newRow(i);
      }
      continue;
    }
    std::size_t end = i;
    std::int64_t wordWidth = 0;
    for (; end < characters.size() && !characters[end].blank; ++end) wordWidth += widthOf(characters[end], 0);
    if (x + wordWidth <= width) {
      x += wordWidth;
      i = end;
      continue;
    }
    if (x > 0) {
      newRow(i);
      continue;
    }
    for (; i < end; ++i) {
      const std::int64_t w = widthOf(characters[i], x);
      if (x > 0 && x + w > width) newRow(i);
      x += w;
    }
  }
  return starts;
}

}  // namespace vor::report_test
