/*
 * Serves the report view to assistive technology through Qt's text interface, translating between
 * the view's byte offsets into its UTF-8 text and the UTF-16 code-unit offsets that interface
 * uses. Utf16At and ByteAt walk the model a line at a time from its start, counting each line end
 * as one unit. Every getter and setter converts through them and then calls the view's own
 * selection, caret, geometry or scrolling methods. The factory hands Qt this interface for a
 * ReportTextView, and NotifyCaretMoved sends the caret's new position only while assistive
 * technology is active.
 */
#include "viewer/window/report_text_view_accessible.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "viewer/report/model_offsets.h"
#include "viewer/report/text_rows.h"
#include "viewer/window/report_text_view.h"

namespace vor::viewer {
namespace {

// UTF-16 code units of the character that starts at `offset`.
int Utf16Units(std::string_view text, std::size_t offset) { return CodePointAt(text, offset) > 0xFFFF ? 2 : 1; }

// UTF-16 code units of the characters that start in the first `bytes` bytes of a line.
int Utf16UnitsBefore(std::string_view line, std::size_t bytes) {
  // Characters are stepped whole, so a byte count that ends inside a character still counts that
  // character; counts past the line are held to its size. Example: for "aé" and 2 bytes, 'a' gives
  // 1 and 'é' (bytes 1 and 2) gives 1, so 2.
  int units = 0;
  for (std::size_t i = 0; i < std::min(bytes, line.size()); i = NextCharacter(line, i)) units += Utf16Units(line, i);
  return units;
}

}  // namespace

ReportTextViewAccessible::ReportTextViewAccessible(ReportTextView* view)
    : QAccessibleWidget(view, QAccessible::EditableText) {}

ReportTextView* ReportTextViewAccessible::View() const { return static_cast<ReportTextView*>(widget()); }

QAccessible::State ReportTextViewAccessible::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  state.readOnly = true;
  state.multiLine = true;
  state.selectableText = true;
  return state;
}

void* ReportTextViewAccessible::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

// Offsets are counted from the text's start, a line at a time: linear, and asked
// for only while assistive technology listens. The text they count is without the
// last line end, as a plain-text field has it.
int ReportTextViewAccessible::Utf16At(std::size_t byteOffset) const {
  const ReportModel& text = View()->Text();
  byteOffset = std::min(byteOffset, TextEnd(text));
  int units = 0;
  for (std::size_t line = 0; line < text.LineCount(); ++line) {
    const std::size_t inLine = byteOffset - text.LineStart(line);
    const std::string bytes = text.Line(line);
    if (inLine <= bytes.size()) return units + Utf16UnitsBefore(bytes, inLine);
    units += Utf16UnitsBefore(bytes, bytes.size()) + 1;  // and the line end
  }
  // Reached only when no line returns, as with an empty model, which gives 0.
  return units;
}

std::size_t ReportTextViewAccessible::ByteAt(int utf16Offset) const {
  const ReportModel& text = View()->Text();
  int units = 0;
  for (std::size_t line = 0; line < text.LineCount(); ++line) {
    const std::string bytes = text.Line(line);
    std::size_t i = 0;
    // A character above U+FFFF adds 2, so a target between its two units lands after that
    // character.
    for (; i < bytes.size() && units < utf16Offset; i = NextCharacter(bytes, i)) units += Utf16Units(bytes, i);
    if (units >= utf16Offset || line + 1 == text.LineCount()) return text.LineStart(line) + i;
    ++units;  // the line end
  }
  // Only an empty model gets here.
  return 0;
}

void ReportTextViewAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
  *startOffset = *endOffset = 0;
  const ReportTextView* view = View();
  // Only index 0 exists, since the view has a single selection; its ends are ordered here
  // whichever of them is the caret.
  if (selectionIndex != 0 || !view->HasSelection()) return;
  *startOffset = Utf16At(std::min(view->Anchor(), view->Caret()));
  *endOffset = Utf16At(std::max(view->Anchor(), view->Caret()));
}

int ReportTextViewAccessible::selectionCount() const { return View()->HasSelection() ? 1 : 0; }

// Adding replaces the one selection there is.
void ReportTextViewAccessible::addSelection(int startOffset, int endOffset) { setSelection(0, startOffset, endOffset); }

void ReportTextViewAccessible::removeSelection(int selectionIndex) {
  // Collapses the selection onto the caret, leaving the caret where it was.
  if (selectionIndex == 0) View()->SetSelection(View()->Caret(), View()->Caret());
}

void ReportTextViewAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
  // The start becomes the anchor and the end the caret.
  if (selectionIndex == 0) View()->SetSelection(ByteAt(startOffset), ByteAt(endOffset));
}

int ReportTextViewAccessible::cursorPosition() const { return Utf16At(View()->Caret()); }

void ReportTextViewAccessible::setCursorPosition(int position) {
  const std::size_t at = ByteAt(position);
  // Both ends at one place: the caret moves and any selection goes.
  View()->SetSelection(at, at);
}

QString ReportTextViewAccessible::text(QAccessible::Text t) const {
  if (t == QAccessible::Value) return View()->PlainText();
  return QAccessibleWidget::text(t);
}

QString ReportTextViewAccessible::text(int startOffset, int endOffset) const {
  const std::size_t from = ByteAt(startOffset);
  // An end before the start gives an empty string rather than a reversed range.
  const std::string bytes = View()->Text().Text(from, std::max(from, ByteAt(endOffset)));
  return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

int ReportTextViewAccessible::characterCount() const { return Utf16At(TextEnd(View()->Text())); }

QRect ReportTextViewAccessible::characterRect(int offset) const {
  const ReportTextView* view = View();
  const QRect rect = view->CharacterRect(ByteAt(offset));
  // CharacterRect is in viewport coordinates; only the corner is mapped to global coordinates, as
  // the size is the same in both.
  return QRect(view->viewport()->mapToGlobal(rect.topLeft()), rect.size());
}

int ReportTextViewAccessible::offsetAtPoint(const QPoint& point) const {
  const ReportTextView* view = View();
  const QPoint local = view->viewport()->mapFromGlobal(point);
  // Points outside the viewport have no character, which the interface reports as -1.
  if (!view->viewport()->rect().contains(local)) return -1;
  return Utf16At(view->OffsetAt(local));
}

// The view is scrolled to the start of the substring only; the end index is not used.
void ReportTextViewAccessible::scrollToSubstring(int startIndex, int) { View()->ScrollToOffset(ByteAt(startIndex)); }

QString ReportTextViewAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
  *startOffset = *endOffset = offset;
  return {};
}

QAccessibleInterface* ReportTextViewAccessibleFactory(const QString&, QObject* object) {
  // Other objects get nullptr.
  if (auto* view = qobject_cast<ReportTextView*>(object)) return new ReportTextViewAccessible(view);
  return nullptr;
}

void NotifyCaretMoved(ReportTextView& view) {
  // Returns before any offset is counted, as counting walks the text from its start.
  if (!QAccessible::isActive()) return;
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&view);
  if (accessible == nullptr || accessible->textInterface() == nullptr) return;
  QAccessibleTextCursorEvent event(&view, accessible->textInterface()->cursorPosition());
  QAccessible::updateAccessibility(&event);
}

}  // namespace vor::viewer
