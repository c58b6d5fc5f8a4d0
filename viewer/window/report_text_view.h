#pragma once
// The report memo: a read-only text view over the report's one UTF-8 buffer.
// It lays out and paints only the rows on screen; the scroll range counts rows,
// from a row count per line, so a report of any size shows at once. Word wrap
// breaks after blanks and anywhere in a word longer than a row. Selection by
// mouse and keys, a caret, copying (to the clipboard and, on X11, the primary
// selection), a context menu and finding; no editing of any kind. At the very
// end the view stays at the end when it gets shorter or taller, so that a
// followed report keeps showing its last lines.
#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QElapsedTimer>
#include <QString>
#include <QVariant>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "viewer/report/report_output.h"
#include "viewer/report/report_text.h"
#include "viewer/report/text_rows.h"

class QMenu;

namespace vor::viewer {

// Where the user is in a report, read before a reload and restored after it.
struct ViewPlace {
  std::size_t topLine = 0;
  std::size_t topOffset = 0;  // bytes into the top line: the row that holds them is at the top
  std::size_t caret = 0;      // bytes into the text
  std::size_t anchor = 0;     // the selection's fixed end; the caret's own place when nothing is selected
  bool atEnd = false;         // the last row was in view
};

enum class FindOutcome { Found, FoundAfterWrapping, NotFound };

class ReportTextView : public QAbstractScrollArea {
  Q_OBJECT

 public:
  explicit ReportTextView(QWidget* parent = nullptr);

  // The loader writes the report through this; the view follows every change.
  ReportOutput& Output() { return output_; }
  const ReportText& Text() const { return text_; }
  // The whole text as a plain-text field gives it: without the last line end.
  QString PlainText() const;

  std::size_t Caret() const { return caret_; }
  std::size_t Anchor() const { return anchor_; }
  bool HasSelection() const { return caret_ != anchor_; }
  QString SelectedText() const;
  // Both ends are byte offsets into the text, held to it and to whole characters.
  void SetSelection(std::size_t anchor, std::size_t caret);
  void SelectAll();
  // The selection to the clipboard, as UTF-8 text with LF line ends.
  void Copy() const;
  // Where every new selection goes as well: by default X11's primary selection,
  // where the platform has one. Takes the selected UTF-8 bytes.
  using SelectionSink = std::function<void(std::string_view)>;
  void SetSelectionSink(SelectionSink sink) { selectionSink_ = std::move(sink); }

  std::size_t TopLine() const;
  bool AtEnd() const;
  ViewPlace Place() const;
  void RestorePlace(const ViewPlace& place);

  // Selects the next match of `needle` after the caret (or the previous one
  // before the selection), wrapping around the text, scrolls it into view and
  // highlights the other matches on screen.
  FindOutcome Find(const QString& needle, bool matchCase, bool forward);
  void ClearHighlights();
  // Scrolls the selection's rows into view, its start first when they do not all fit.
  void ScrollSelectionIntoView();

  // Geometry in viewport coordinates, for the mouse and assistive technology.
  QRect CharacterRect(std::size_t offset) const;
  std::size_t OffsetAt(QPoint point) const;
  void ScrollToOffset(std::size_t offset);
  // Where the menu opened from the keyboard (Shift+F10, the Menu key) appears, in
  // global coordinates: under the caret, held within the text's area.
  QPoint CaretMenuPosition() const;
  // The caret's rectangle, which Qt asks for where the Menu key's menu goes.
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
  // The colour the text is drawn on: the palette's base, or white when that is dark.
  QColor BaseColour() const;
  // The text's colour: the palette's, unless that would vanish on the base.
  QColor TextColour() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  class ViewOutput final : public ReportOutput {
   public:
    explicit ViewOutput(ReportTextView& view) : view_(view) {}
    void Clear() override { view_.ClearText(); }
    void AppendLines(std::string_view lines) override { view_.AppendText(lines); }
    ReportText* Text() override { return &view_.text_; }
    void TextWritten() override { view_.TextAppended(); }

   private:
    ReportTextView& view_;
  };

  // One row on screen: its number and its bytes [start, end) in the text.
  struct RowSpan {
    std::uint64_t row = 0;
    std::size_t line = 0;
    std::size_t start = 0;
    std::size_t end = 0;
  };

  void ClearText();
  void AppendText(std::string_view lines);
  // Lays out the lines added to the text since the last time.
  void TextAppended();
  // How rows are laid out at the viewport's width in the current font.
  RowMetrics RowMetricsForViewport() const;
  // Lays the rows out again for the viewport's width (and, after a font change, for the
  // font), keeping the line at the top.
  void Relayout(bool fontChanged);
  void UpdateScrollRange();
  int VisibleRows() const;
  std::uint64_t TopRow() const;
  void SetTopRow(std::uint64_t row);
  // The row that holds byte `offsetInLine` of `line` to the top, as far as the range lets it.
  void ScrollRowHoldingToTop(std::size_t line, std::size_t offsetInLine);
  const std::vector<std::size_t>& RowStartsOfLine(std::size_t line) const;
  RowSpan RowAt(std::uint64_t row) const;
  RowSpan RowOf(std::size_t offset) const;
  std::string_view RowBytes(const RowSpan& span) const;
  std::size_t LineEnd(std::size_t line) const;  // the offset of its '\n'
  double XOf(const RowSpan& span, std::size_t offset) const;
  std::size_t TextEnd() const;
  // `offset` held within the text (up to the last line's end) and moved back to the
  // start of the character it falls in.
  std::size_t ClampedToCharacter(std::size_t offset) const;
  void MoveCaret(std::size_t offset, bool extend);
  void EnsureCaretVisible();
  void SelectionChanged();
  std::string_view SelectedBytes() const;
  std::size_t OffsetAtRowAndX(std::uint64_t row, double x) const;
  void SelectWordAt(std::size_t offset);
  // Where Ctrl+Right and Ctrl+Left go: the start of the next word, of this or the previous one.
  std::size_t NextWordStart(std::size_t offset) const;
  std::size_t PreviousWordStart(std::size_t offset) const;
  void SelectLineAt(std::size_t offset);
  bool HandleCommandKey(QKeyEvent* event);
  void ShowContextMenu(QPoint globalPosition);
  bool HandleMoveKey(QKeyEvent* event);
  // A match of the last search, [first, second) in bytes.
  using Match = std::pair<std::size_t, std::size_t>;
  void PaintRow(QPainter& painter, const RowSpan& span, int y, const std::vector<Match>& matches, bool caretHere) const;
  void PaintRowText(QPainter& painter, std::string_view bytes, int y) const;
  std::vector<Match> MatchesBetween(std::size_t begin, std::size_t end) const;

  ReportText text_;
  ViewOutput output_{*this};
  RowIndex rows_;
  bool fixedPitch_ = true;
  double unit_ = 1;  // pixels per layout unit: a cell, or a sixteenth of a pixel
  int lineHeight_ = 1;
  double ascent_ = 0;
  mutable std::unordered_map<std::size_t, std::vector<std::size_t>> rowStarts_;  // of long lines on screen
  std::size_t caret_ = 0;
  std::size_t anchor_ = 0;
  std::optional<double> goalX_;  // the x that up and down keep, while they repeat
  std::string highlight_;        // UTF-8; the other matches of the last find are highlighted
  bool highlightMatchCase_ = false;
  bool dragging_ = false;
  QPoint dragAt_;
  QBasicTimer autoScroll_;
  QElapsedTimer sinceDoubleClick_;  // a press soon after a double-click selects the line
  QPoint lastDoubleClickAt_;
  QMenu* menu_ = nullptr;  // created when first asked for
  SelectionSink selectionSink_;
};

}  // namespace vor::viewer
