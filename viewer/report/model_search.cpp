#include "viewer/report/model_search.h"

#include <algorithm>
#include <string>

namespace vor::viewer {
namespace {

// About this much text is read at a time; a longer line is read whole.
constexpr std::size_t kBlockBytes = std::size_t{1} << 20;

bool Searchable(const ReportModel& text, std::string_view needle) {
  return !needle.empty() && needle.find('\n') == std::string_view::npos && text.LineCount() != 0;
}

// Where the line after `line` starts: the text's end after the last.
std::size_t NextLineStart(const ReportModel& text, std::size_t line) {
  return line + 1 < text.LineCount() ? text.LineStart(line + 1) : text.Size();
}

}  // namespace

// False when the search is to stop; otherwise tells how far it has got.
bool GoOn(const SearchControl& control, std::size_t done, std::size_t total) {
  if (control.stop.stop_requested()) return false;
  if (control.progress && total != 0) control.progress(static_cast<double>(done) / static_cast<double>(total));
  return true;
}

std::optional<TextMatch> FindForwardIn(const ReportModel& text, std::string_view needle, std::size_t from,
                                       bool matchCase, const SearchControl& control) {
  if (!Searchable(text, needle) || from >= text.Size()) return std::nullopt;
  for (std::size_t line = text.LineAt(from); line < text.LineCount();) {
    const std::size_t start = text.LineStart(line);
    if (!GoOn(control, start, text.Size())) return std::nullopt;
    const std::size_t last = text.LineAt(std::min(text.Size() - 1, start + kBlockBytes));
    const std::string block = text.Text(start, NextLineStart(text, last));
    if (std::optional<TextMatch> match = FindForward(block, needle, from - std::min(from, start), matchCase)) {
      match->offset += start;
      return match;
    }
    line = last + 1;
  }
  return std::nullopt;
}

std::optional<TextMatch> FindBackwardIn(const ReportModel& text, std::string_view needle, std::size_t before,
                                        bool matchCase, const SearchControl& control) {
  if (!Searchable(text, needle)) return std::nullopt;
  before = std::min(before, text.Size());
  // The line that holds `before` is read whole: a match starting before it may reach past it.
  for (std::size_t last = text.LineAt(before);;) {
    const std::size_t end = NextLineStart(text, last);
    const std::size_t first = text.LineAt(end - 1 - std::min(end - 1, kBlockBytes));
    const std::size_t start = text.LineStart(first);
    if (!GoOn(control, text.Size() - end, text.Size())) return std::nullopt;
    const std::string block = text.Text(start, end);
    if (std::optional<TextMatch> match = FindBackward(block, needle, std::min(before, end) - start, matchCase)) {
      match->offset += start;
      return match;
    }
    if (first == 0) return std::nullopt;
    last = first - 1;
  }
}

FoundText FindAround(const ReportModel& text, std::string_view needle, std::size_t selectionStart,
                     std::size_t selectionEnd, bool matchCase, bool forward, const SearchControl& control) {
  FoundText found;
  found.match = forward ? FindForwardIn(text, needle, selectionEnd, matchCase, control)
                        : FindBackwardIn(text, needle, selectionStart, matchCase, control);
  if (!found.match && !control.stop.stop_requested()) {
    found.wrapped = true;
    found.match = forward ? FindForwardIn(text, needle, 0, matchCase, control)
                          : FindBackwardIn(text, needle, text.Size(), matchCase, control);
  }
  found.stopped = control.stop.stop_requested();
  if (found.stopped) found.match.reset();
  return found;
}

std::vector<TextMatch> MatchesIn(const ReportModel& text, std::string_view needle, std::size_t begin, std::size_t end,
                                 bool matchCase) {
  std::vector<TextMatch> matches;
  if (!Searchable(text, needle) || begin >= end) return matches;
  // A match that starts before `end` is at most a few bytes of text for every byte of the needle.
  const std::string window = text.Text(begin, std::min(text.Size(), end + 4 * needle.size()));
  for (std::size_t from = 0;;) {
    const std::optional<TextMatch> match = FindForward(window, needle, from, matchCase);
    if (!match || match->offset + begin >= end) break;
    matches.push_back({begin + match->offset, match->length});
    from = match->offset + std::max<std::size_t>(1, match->length);
  }
  return matches;
}

}  // namespace vor::viewer
