#pragma once
// Where a model's lines end, from its line starts alone: no line is read.
#include <cstddef>

#include "viewer/report/report_model.h"

namespace vor::viewer {

// The line's bytes without its '\n'. `line` below LineCount().
inline std::size_t LineLength(const ReportModel& text, std::size_t line) {
  const std::size_t next = line + 1 < text.LineCount() ? text.LineStart(line + 1) : text.Size();
  return next - text.LineStart(line) - 1;
}

// The offset of the line's '\n'. `line` below LineCount().
inline std::size_t LineEnd(const ReportModel& text, std::size_t line) {
  return text.LineStart(line) + LineLength(text, line);
}

// The last line's end, before its '\n': the furthest the caret goes; 0 for a text
// without lines.
inline std::size_t TextEnd(const ReportModel& text) { return text.Size() == 0 ? 0 : text.Size() - 1; }

}  // namespace vor::viewer
