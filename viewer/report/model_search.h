#pragma once
// Finding text in a model's lines, as the view's find command does: the rules of
// FindForward and FindBackward (text_search.h), a line at a time, so that a match
// never reaches over a line end (a needle holding '\n' matches nothing). The text
// is read in blocks of whole lines, never whole.
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "viewer/report/report_model.h"
#include "viewer/report/text_search.h"

namespace vor::viewer {

// The first match that starts at or after `from`, or nothing.
std::optional<TextMatch> FindForwardIn(const ReportModel& text, std::string_view needle, std::size_t from,
                                       bool matchCase);

// The last match that starts before `before`, or nothing; it may reach past `before`.
std::optional<TextMatch> FindBackwardIn(const ReportModel& text, std::string_view needle, std::size_t before,
                                        bool matchCase);

// Every match that starts in [begin, end), and may end after it: the matches shown
// on a screenful of rows.
std::vector<TextMatch> MatchesIn(const ReportModel& text, std::string_view needle, std::size_t begin, std::size_t end,
                                 bool matchCase);

}  // namespace vor::viewer
