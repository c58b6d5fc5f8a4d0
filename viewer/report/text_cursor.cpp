#include "viewer/report/text_cursor.h"

#include <QChar>

#include <optional>
#include <string>

#include "viewer/report/model_offsets.h"
#include "viewer/report/text_rows.h"

namespace vor::viewer {
namespace {

// Bytes read at a time while looking for a character's bounds: a well-formed one
// is at most four.
constexpr std::size_t kPeek = 8;

bool IsContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0U) == 0x80U; }

bool IsWordCharacter(std::optional<char32_t> c) { return c && (*c == U'_' || QChar::isLetterOrNumber(*c)); }

// The start of the character that holds byte `at` of a line, `at` before the line's end.
std::size_t CharacterStart(const ReportModel& text, std::size_t at, std::size_t lineStart) {
  if (at == lineStart) return at;  // a line starts with a character, known without a read
  for (std::size_t to = at + 1; to > lineStart;) {
    const std::size_t from = to - std::min(to - lineStart, kPeek);
    const std::string bytes = text.Text(from, to);
    for (std::size_t i = bytes.size(); i > 0; --i) {
      if (!IsContinuation(bytes[i - 1])) return from + i - 1;
    }
    to = from;
  }
  return lineStart;  // a stray continuation byte at the line's start is a character of its own
}

// Where the character at `offset` ends.
std::size_t CharacterAfter(const ReportModel& text, std::size_t offset) {
  if (offset >= text.Size()) return text.Size();
  const std::size_t end = LineEnd(text, text.LineAt(offset));
  if (offset >= end) return offset + 1;  // the line end
  for (std::size_t from = offset + 1; from < end;) {
    const std::string bytes = text.Text(from, std::min(end, from + kPeek));
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      if (!IsContinuation(bytes[i])) return from + i;
    }
    from += bytes.size();
  }
  return end;
}

// Where the character before `offset` starts.
std::size_t CharacterBefore(const ReportModel& text, std::size_t offset) {
  offset = std::min(offset, text.Size());
  if (offset == 0) return 0;
  const std::size_t at = offset - 1;
  const std::size_t line = text.LineAt(at);
  if (at == LineEnd(text, line)) return at;
  return CharacterStart(text, at, text.LineStart(line));
}

// The text a line at a time, for the moves that go over words: one line is held,
// the next read when the walk reaches it. It stops at the last line's end.
class LineWalk {
 public:
  LineWalk(const ReportModel& text, std::size_t offset) : text_(text) {
    if (text.LineCount() == 0) return;
    Enter(text.LineAt(offset));
    at_ = std::min(offset - start_, bytes_.size());
  }

  std::size_t Offset() const { return start_ + at_; }
  // The character at the walk's place: '\n' at a line end.
  std::optional<char32_t> Here() const {
    if (text_.LineCount() == 0) return std::nullopt;
    return at_ < bytes_.size() ? CodePointAt(bytes_, at_) : U'\n';
  }
  // The character before it, nothing at the text's start.
  std::optional<char32_t> Before() const {
    if (at_ > 0) return CodePointAt(bytes_, PreviousCharacter(bytes_, at_));
    if (line_ > 0) return U'\n';
    return std::nullopt;
  }
  bool Forward() {
    if (at_ < bytes_.size()) {
      at_ = NextCharacter(bytes_, at_);
    } else if (line_ + 1 < text_.LineCount()) {
      Enter(line_ + 1);
    } else {
      return false;
    }
    return true;
  }
  bool Backward() {
    if (at_ > 0) {
      at_ = PreviousCharacter(bytes_, at_);
    } else if (line_ > 0) {
      Enter(line_ - 1);
      at_ = bytes_.size();
    } else {
      return false;
    }
    return true;
  }

 private:
  void Enter(std::size_t line) {
    line_ = line;
    start_ = text_.LineStart(line);
    bytes_ = text_.Line(line);
    at_ = 0;
  }

  const ReportModel& text_;
  std::size_t line_ = 0;
  std::size_t start_ = 0;
  std::string bytes_;
  std::size_t at_ = 0;  // bytes into the line; its size at the line end
};

std::size_t NextWordStart(const ReportModel& text, std::size_t offset) {
  LineWalk walk(text, offset);
  while (IsWordCharacter(walk.Here()) && walk.Forward()) {
  }
  while (!IsWordCharacter(walk.Here()) && walk.Forward()) {
  }
  return walk.Offset();
}

std::size_t PreviousWordStart(const ReportModel& text, std::size_t offset) {
  LineWalk walk(text, offset);
  while (walk.Offset() > 0 && !IsWordCharacter(walk.Before())) walk.Backward();
  while (IsWordCharacter(walk.Before())) walk.Backward();
  return walk.Offset();
}

}  // namespace

std::size_t ClampedToCharacter(const ReportModel& text, std::size_t offset) {
  if (text.LineCount() == 0) return 0;
  offset = std::min(offset, TextEnd(text));
  const std::size_t line = text.LineAt(offset);
  if (offset >= LineEnd(text, line)) return offset;
  return CharacterStart(text, offset, text.LineStart(line));
}

void TextCursor::MoveTo(const ReportModel& text, std::size_t offset, CursorMode mode) {
  caret_ = ClampedToCharacter(text, offset);
  if (mode == CursorMode::MoveAnchor) anchor_ = caret_;
}

void TextCursor::Move(const ReportModel& text, CursorMove move, CursorMode mode) {
  const bool collapse = HasSelection() && mode == CursorMode::MoveAnchor;
  std::size_t target = caret_;
  switch (move) {
    case CursorMove::NextCharacter: target = collapse ? SelectionEnd() : CharacterAfter(text, caret_); break;
    case CursorMove::PreviousCharacter: target = collapse ? SelectionStart() : CharacterBefore(text, caret_); break;
    case CursorMove::NextWord: target = NextWordStart(text, caret_); break;
    case CursorMove::PreviousWord: target = PreviousWordStart(text, caret_); break;
    case CursorMove::LineStart:
      if (text.LineCount() != 0) target = text.LineStart(text.LineAt(caret_));
      break;
    case CursorMove::LineEnd:
      if (text.LineCount() != 0) target = LineEnd(text, text.LineAt(caret_));
      break;
    case CursorMove::TextStart: target = 0; break;
    case CursorMove::TextEnd: target = TextEnd(text); break;
  }
  MoveTo(text, target, mode);
}

void TextCursor::Select(const ReportModel& text, std::size_t anchor, std::size_t caret) {
  anchor_ = ClampedToCharacter(text, anchor);
  caret_ = ClampedToCharacter(text, caret);
}

void TextCursor::SelectAll(const ReportModel& text) { Select(text, 0, TextEnd(text)); }

void TextCursor::SelectWordAt(const ReportModel& text, std::size_t offset) {
  offset = ClampedToCharacter(text, offset);
  if (text.LineCount() == 0 || offset >= LineEnd(text, text.LineAt(offset))) return MoveTo(text, offset);
  // A word never reaches over a line end: the line alone is read.
  const std::size_t line = text.LineAt(offset);
  const std::size_t lineStart = text.LineStart(line);
  const std::string bytes = text.Line(line);
  std::size_t start = offset - lineStart;
  std::size_t end = NextCharacter(bytes, start);
  if (IsWordCharacter(CodePointAt(bytes, start))) {
    while (start > 0 && IsWordCharacter(CodePointAt(bytes, PreviousCharacter(bytes, start)))) {
      start = PreviousCharacter(bytes, start);
    }
    while (end < bytes.size() && IsWordCharacter(CodePointAt(bytes, end))) end = NextCharacter(bytes, end);
  }
  Select(text, lineStart + start, lineStart + end);
}

void TextCursor::SelectLineAt(const ReportModel& text, std::size_t offset) {
  if (text.LineCount() == 0) return;
  const std::size_t line = text.LineAt(ClampedToCharacter(text, offset));
  Select(text, text.LineStart(line), LineEnd(text, line) + 1);
}

}  // namespace vor::viewer
