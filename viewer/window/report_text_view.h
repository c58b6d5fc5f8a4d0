#pragma once
// The report memo: a read-only text view over a report model, its own text or
// one it is given. It reads and paints only the rows on screen; the scroll range
// counts rows, from a row count per line (measured here, or by the model where it
// was read), so a report of any size shows at once. Word wrap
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
#include <utility>
#include <vector>

#include "viewer/report/model_search.h"
#include "viewer/report/report_model.h"
#include "viewer/report/report_output.h"
#include "viewer/report/report_text.h"
#include "viewer/report/row_geometry.h"
#include "viewer/report/text_cursor.h"
#include "viewer/report/text_rows.h"
#include "viewer/report/text_search.h"
#include "viewer/window/report_font_metrics.h"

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

class ReportTextView : public QAbstractScrollArea, private ReportModelListener {
  Q_OBJECT

 public:
  explicit ReportTextView(QWidget* parent = nullptr);

  // The loader writes the report into the view's own text through this; while the
  // view shows its own text it follows every change.
  ReportOutput& Output() { return text_; }
  // Shows `model` (nullptr: the view's own text again) from its start, and follows
  // its changes as its listener. The view does not own it, and leaves it alone when
  // the view itself goes: a model that outlives the view is taken off first with
  // SetModel(nullptr).
  void SetModel(ReportModel* model);
  // The text shown.
  const ReportModel& Text() const { return *model_; }
  // The whole text as a plain-text field gives it: without the last line end.
  QString PlainText() const;

  // Metrics for measuring the rows of a model on another thread: the viewport's
  // width in the current font, with no use of the font there.
  RowMetrics WorkerRowMetrics() const;
  // The model's measured rows were replaced (measured anew, for other metrics): the
  // line at the top stays at the top.
  void MeasuredRowsReplaced();

  std::size_t Caret() const { return cursor_.Caret(); }
  std::size_t Anchor() const { return cursor_.Anchor(); }
  bool HasSelection() const { return cursor_.HasSelection(); }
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
  // The same in two steps, for a search run elsewhere: the matches of `needle` on
  // screen are highlighted, then what was found is selected and told.
  void SetHighlight(const QString& needle, bool matchCase);
  FindOutcome ShowFound(const FoundText& found);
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

 signals:
  // The model measures its own rows, and the view's width or font no longer gives
  // the rows it measured: they want measuring again, with WorkerRowMetrics(). Until
  // they are replaced the view lays the text out as they say.
  void RowMetricsChanged();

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
  void ModelCleared() override;
  void LinesAppended(std::size_t firstNewLine) override;

  // The rows the view lays the text out by: the model's own, or those measured here.
  const RowIndex& Rows() const;
  // Measures the model's lines from the first not yet measured, unless the model does.
  void MeasureNewLines();
  // Asks for the model's rows to be measured again when they are not what the view
  // would measure now.
  void CheckMeasuredRows();
  double Unit() const { return font_.UnitOf(geometry_.Metrics()); }
  // Lays the rows out again for the viewport's width (and, after a font change, for the
  // font), keeping the line at the top.
  void Relayout(bool fontChanged);
  void UpdateScrollRange();
  int VisibleRows() const;
  std::uint64_t TopRow() const;
  void SetTopRow(std::uint64_t row);
  // The row that holds byte `offsetInLine` of `line` to the top, as far as the range lets it.
  void ScrollRowHoldingToTop(std::size_t line, std::size_t offsetInLine);
  // The x of `offset`, which `row` holds, in viewport pixels.
  double XOf(const TextRow& row, std::size_t offset) const;
  void MoveCaret(std::size_t offset, bool extend);
  void MoveCursor(const TextCursor& cursor);
  void EnsureCaretVisible();
  void SelectionChanged();
  std::string SelectedBytes() const;
  std::size_t OffsetAtRowAndX(std::uint64_t row, double x) const;
  void SelectWordAt(std::size_t offset);
  void SelectLineAt(std::size_t offset);
  bool HandleCommandKey(QKeyEvent* event);
  void ShowContextMenu(QPoint globalPosition);
  bool HandleMoveKey(QKeyEvent* event);
  void PaintRow(QPainter& painter, const TextRow& row, int y, const std::vector<TextMatch>& matches,
                bool caretHere) const;
  void PaintRowText(QPainter& painter, std::string_view bytes, int y) const;

  ReportText text_;
  ReportModel* model_ = &text_;
  RowIndex rows_;  // the model's lines, when the view measures them
  RowGeometry geometry_;
  ReportFontMetrics font_{QFont()};
  TextCursor cursor_;
  // Where the top row starts, kept as it scrolls: the line that stays at the top when
  // the rows are measured anew elsewhere.
  std::size_t topLine_ = 0;
  std::size_t topOffset_ = 0;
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
