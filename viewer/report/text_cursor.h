#pragma once
// The caret and the selection in the shown text, as a value: the caret, the
// anchor (the selection's fixed end; the caret's own place when nothing is
// selected) and the moves the report view makes with them. Both are byte offsets
// into a model's text, held to it (at most the last line's end) and to whole
// characters. A move reads only the lines it goes over, through the model; a
// character never spans a line end, and a line end is a character of its own.
#include <algorithm>
#include <cstddef>

#include "viewer/report/report_model.h"

namespace vor::viewer {

enum class CursorMove {
  NextCharacter,
  PreviousCharacter,
  NextWord,      // the start of the next word (Ctrl+Right)
  PreviousWord,  // the start of this word or of the one before (Ctrl+Left)
  LineStart,
  LineEnd,  // before the line's '\n'
  TextStart,
  TextEnd,
};

// Whether the anchor goes with the caret or stays, extending the selection (Shift).
enum class CursorMode { MoveAnchor, KeepAnchor };

// `offset` held within the text (up to the last line's end) and moved back to the
// start of the character it falls in.
std::size_t ClampedToCharacter(const ReportModel& text, std::size_t offset);

class TextCursor {
 public:
  std::size_t Caret() const { return caret_; }
  std::size_t Anchor() const { return anchor_; }
  bool HasSelection() const { return caret_ != anchor_; }
  std::size_t SelectionStart() const { return std::min(caret_, anchor_); }
  std::size_t SelectionEnd() const { return std::max(caret_, anchor_); }
  bool operator==(const TextCursor&) const = default;

  void MoveTo(const ReportModel& text, std::size_t offset, CursorMode mode = CursorMode::MoveAnchor);
  // Without KeepAnchor, a character move over a selection only collapses it to
  // the end it goes towards, as in any text field.
  void Move(const ReportModel& text, CursorMove move, CursorMode mode = CursorMode::MoveAnchor);
  void Select(const ReportModel& text, std::size_t anchor, std::size_t caret);
  void SelectAll(const ReportModel& text);
  // The word at `offset`, or the one character there when it is not a word's; at
  // a line end nothing is selected and the caret goes there.
  void SelectWordAt(const ReportModel& text, std::size_t offset);
  // The line at `offset` with its line end, so that it pastes as a line; the last
  // line has none. Nothing happens on a text without lines.
  void SelectLineAt(const ReportModel& text, std::size_t offset);

 private:
  std::size_t caret_ = 0;
  std::size_t anchor_ = 0;
};

}  // namespace vor::viewer
