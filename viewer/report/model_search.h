#pragma once
// Finding text in a model's lines, as the view's find command does: the rules of
// FindForward and FindBackward (text_search.h), a line at a time, so that a match
// never reaches over a line end (a needle holding '\n' matches nothing). The text
// is read in blocks of whole lines, never whole.
#include <cstddef>
#include <functional>
#include <optional>
#include <stop_token>
#include <string_view>
#include <vector>

#include "viewer/report/report_model.h"
#include "viewer/report/text_search.h"

namespace vor::viewer {

// What a long search is told between blocks of text: whether to stop, and how much of
// the text it has gone through (0 to 1).
struct SearchControl {
  std::stop_token stop;
  std::function<void(double)> progress;
};

// The first match that starts at or after `from`, or nothing (also when stopped).
std::optional<TextMatch> FindForwardIn(const ReportModel& text, std::string_view needle, std::size_t from,
                                       bool matchCase, const SearchControl& control = {});

// The last match that starts before `before`, or nothing (also when stopped); it may
// reach past `before`.
std::optional<TextMatch> FindBackwardIn(const ReportModel& text, std::string_view needle, std::size_t before,
                                        bool matchCase, const SearchControl& control = {});

// The find command's search: from the end of the selection [selectionStart,
// selectionEnd) on, or back from its start, then once around from the other end of
// the text. Nothing found when stopped.
struct FoundText {
  std::optional<TextMatch> match;
  bool wrapped = false;
  bool stopped = false;
};
FoundText FindAround(const ReportModel& text, std::string_view needle, std::size_t selectionStart,
                     std::size_t selectionEnd, bool matchCase, bool forward, const SearchControl& control = {});

// Every match that starts in [begin, end), and may end after it: the matches shown
// on a screenful of rows.
std::vector<TextMatch> MatchesIn(const ReportModel& text, std::string_view needle, std::size_t begin, std::size_t end,
                                 bool matchCase);

}  // namespace vor::viewer
