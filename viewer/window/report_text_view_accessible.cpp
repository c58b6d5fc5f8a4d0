#include "viewer/window/report_text_view_accessible.h"

#include <algorithm>
#include <string_view>

#include "viewer/report/text_rows.h"
#include "viewer/window/report_text_view.h"

namespace vor::viewer {
namespace {

// UTF-16 code units of the character that starts at `offset`.
int Utf16Units(std::string_view text, std::size_t offset) { return CodePointAt(text, offset) > 0xFFFF ? 2 : 1; }

// The text assistive technology sees: without the last line end.
std::string_view Shown(const ReportTextView& view) {
  const std::string_view bytes = view.Text().Bytes();
  return bytes.empty() ? bytes : bytes.substr(0, bytes.size() - 1);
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

// Offsets are counted from the text's start: linear, and asked for only while
// assistive technology listens.
int ReportTextViewAccessible::Utf16At(std::size_t byteOffset) const {
  const std::string_view text = Shown(*View());
  byteOffset = std::min(byteOffset, text.size());
  int units = 0;
  for (std::size_t i = 0; i < byteOffset; i = NextCharacter(text, i)) units += Utf16Units(text, i);
  return units;
}

std::size_t ReportTextViewAccessible::ByteAt(int utf16Offset) const {
  const std::string_view text = Shown(*View());
  std::size_t i = 0;
  for (int units = 0; i < text.size() && units < utf16Offset; i = NextCharacter(text, i)) units += Utf16Units(text, i);
  return i;
}

void ReportTextViewAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
  *startOffset = *endOffset = 0;
  const ReportTextView* view = View();
  if (selectionIndex != 0 || !view->HasSelection()) return;
  *startOffset = Utf16At(std::min(view->Anchor(), view->Caret()));
  *endOffset = Utf16At(std::max(view->Anchor(), view->Caret()));
}

int ReportTextViewAccessible::selectionCount() const { return View()->HasSelection() ? 1 : 0; }

void ReportTextViewAccessible::addSelection(int startOffset, int endOffset) { setSelection(0, startOffset, endOffset); }

void ReportTextViewAccessible::removeSelection(int selectionIndex) {
  if (selectionIndex == 0) View()->SetSelection(View()->Caret(), View()->Caret());
}

void ReportTextViewAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
  if (selectionIndex == 0) View()->SetSelection(ByteAt(startOffset), ByteAt(endOffset));
}

int ReportTextViewAccessible::cursorPosition() const { return Utf16At(View()->Caret()); }

void ReportTextViewAccessible::setCursorPosition(int position) {
  const std::size_t at = ByteAt(position);
  View()->SetSelection(at, at);
}

QString ReportTextViewAccessible::text(QAccessible::Text t) const {
  if (t == QAccessible::Value) return View()->PlainText();
  return QAccessibleWidget::text(t);
}

QString ReportTextViewAccessible::text(int startOffset, int endOffset) const {
  const std::string_view text = Shown(*View());
  const std::size_t from = ByteAt(startOffset);
  const std::size_t to = std::max(from, ByteAt(endOffset));
  return QString::fromUtf8(text.data() + from, static_cast<qsizetype>(to - from));
}

int ReportTextViewAccessible::characterCount() const { return Utf16At(Shown(*View()).size()); }

QRect ReportTextViewAccessible::characterRect(int offset) const {
  const ReportTextView* view = View();
  const QRect rect = view->CharacterRect(ByteAt(offset));
  return QRect(view->viewport()->mapToGlobal(rect.topLeft()), rect.size());
}

int ReportTextViewAccessible::offsetAtPoint(const QPoint& point) const {
  const ReportTextView* view = View();
  const QPoint local = view->viewport()->mapFromGlobal(point);
  if (!view->viewport()->rect().contains(local)) return -1;
  return Utf16At(view->OffsetAt(local));
}

void ReportTextViewAccessible::scrollToSubstring(int startIndex, int) { View()->ScrollToOffset(ByteAt(startIndex)); }

QString ReportTextViewAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
  *startOffset = *endOffset = offset;
  return {};
}

QAccessibleInterface* ReportTextViewAccessibleFactory(const QString&, QObject* object) {
  if (auto* view = qobject_cast<ReportTextView*>(object)) return new ReportTextViewAccessible(view);
  return nullptr;
}

void NotifyCaretMoved(ReportTextView& view) {
  if (!QAccessible::isActive()) return;
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&view);
  if (accessible == nullptr || accessible->textInterface() == nullptr) return;
  QAccessibleTextCursorEvent event(&view, accessible->textInterface()->cursorPosition());
  QAccessible::updateAccessibility(&event);
}

}  // namespace vor::viewer
