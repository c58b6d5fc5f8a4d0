#pragma once
// The report memo for assistive technology: an editable-text role, read-only
// and multi-line, whose text, caret and selection are read through Qt's text
// interface. Offsets there count UTF-16 code units of the whole text.
#include <QAccessibleWidget>

namespace vor::viewer {

class ReportTextView;

class ReportTextViewAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit ReportTextViewAccessible(ReportTextView* view);

  QAccessible::State state() const override;
  void* interface_cast(QAccessible::InterfaceType type) override;

  void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
  int selectionCount() const override;
  void addSelection(int startOffset, int endOffset) override;
  void removeSelection(int selectionIndex) override;
  void setSelection(int selectionIndex, int startOffset, int endOffset) override;
  int cursorPosition() const override;
  void setCursorPosition(int position) override;
  QString text(QAccessible::Text t) const override;
  QString text(int startOffset, int endOffset) const override;
  int characterCount() const override;
  QRect characterRect(int offset) const override;
  int offsetAtPoint(const QPoint& point) const override;
  void scrollToSubstring(int startIndex, int endIndex) override;
  QString attributes(int offset, int* startOffset, int* endOffset) const override;

 private:
  ReportTextView* View() const;
  int Utf16At(std::size_t byteOffset) const;
  std::size_t ByteAt(int utf16Offset) const;
};

// Qt asks this for the view's accessible object.
QAccessibleInterface* ReportTextViewAccessibleFactory(const QString& className, QObject* object);

// Tells assistive technology, when any listens, where the caret now is.
void NotifyCaretMoved(ReportTextView& view);

}  // namespace vor::viewer
