/*
 * Draws a report model as wrapped, read-only text in a scroll area, with a caret, a selection,
 * find highlights, copy and a context menu. The rows come either from the model's own MeasuredRows
 * or, when it offers none, from the view's rows_ index, which is filled as lines are appended.
 * After each change geometry_ is pointed at whichever applies, and it answers every row, offset
 * and x question. The vertical scroll bar's value is the top row. topLine_ and topOffset_ keep
 * that top as a line and byte offset, so the same text stays on top after rows are measured anew.
 * Key and mouse events move cursor_, and SelectionChanged sends each non-empty selection to
 * selectionSink_.
 */
#include "viewer/window/report_text_view.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <utility>

#include "viewer/report/model_offsets.h"
#include "viewer/report/model_search.h"
#include "viewer/window/report_text_view_accessible.h"

namespace vor::viewer {
namespace {

constexpr int kMargin = 4;         // pixels around the text, as a plain-text field keeps
constexpr int kAutoScrollMs = 50;  // a row this often while a drag is held above or below the text
// Painted behind every match of the current highlight, before the text and under the selection.
const QColor kMatchColour(255, 226, 110);

// Lightness below 128 on Qt's 0–255 scale counts as dark.
bool IsDark(const QColor& colour) { return colour.lightness() < 128; }

// Text for the clipboard, turned into a QString only when someone pastes it: a
// selection of the whole report costs a copy of its bytes, nothing more.
class Utf8TextMime final : public QMimeData {
 public:
  // The bytes are copied, so the data outlives the string the selection was read into.
  explicit Utf8TextMime(std::string_view text) : text_(text) {}

  QStringList formats() const override {
    return {QStringLiteral("text/plain"), QStringLiteral("text/plain;charset=utf-8")};
  }
  bool hasFormat(const QString& mimeType) const override { return formats().contains(mimeType); }

 protected:
  // A QString request decodes the UTF-8 then; any other type gets the raw bytes, and an unknown
  // format gets an empty QVariant.
  QVariant retrieveData(const QString& mimeType, QMetaType type) const override {
    if (!hasFormat(mimeType)) return {};
    if (type.id() == QMetaType::QString) return QString::fromUtf8(text_.data(), static_cast<qsizetype>(text_.size()));
    return QByteArray(text_.data(), static_cast<qsizetype>(text_.size()));
  }

 private:
  std::string text_;
};

// Only where the platform has a primary selection does selected text go there; the clipboard takes
// ownership of the mime data.
void ToPrimarySelection(std::string_view selected) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard->supportsSelection()) clipboard->setMimeData(new Utf8TextMime(selected), QClipboard::Selection);
}

void InstallAccessibilityOnce() {
  // A function-local static runs its initializer once, so the factory is installed once however
  // many views are made.
  static const bool kInstalled = [] {
    QAccessible::installFactory(ReportTextViewAccessibleFactory);
    return true;
  }();
  (void)kInstalled;
}

}  // namespace

// Selected text goes to the primary selection unless selectionSink_ is replaced.
ReportTextView::ReportTextView(QWidget* parent) : QAbstractScrollArea(parent), selectionSink_(ToPrimarySelection) {
  InstallAccessibilityOnce();
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  horizontalScrollBar()->setRange(0, 0);  // rows wrap: nothing to scroll sideways
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setCursor(Qt::IBeamCursor);
  text_.SetListener(this);
  // Builds font_ from the widget's font and sets up the rows before any line is measured.
  Relayout(true);
}

// Text --------------------------------------------------------------------------------------

void ReportTextView::SetModel(ReportModel* model) {
  // A null model shows the view's own text_ instead.
  ReportModel* const shown = model != nullptr ? model : &text_;
  if (shown == model_) return;
  // The old model stops calling this view before the new one starts.
  model_->SetListener(nullptr);
  model_ = shown;
  model_->SetListener(this);
  // Measured for the new text from its start, as if it had all just arrived.
  ModelCleared();
  // With firstNewLine 0 this measures every line already there, and also checks rows the model
  // measured against the current width.
  LinesAppended(0);
}

void ReportTextView::ModelCleared() {
  // Rows, cursor, goal x and highlight are dropped, since offsets into the previous text no longer
  // apply.
  rows_.Reset(font_.ForWidth(viewport()->width() - 2 * kMargin));
  geometry_.Show(*model_, Rows());
  cursor_ = TextCursor();
  goalX_.reset();
  highlight_.clear();
  UpdateScrollRange();
  verticalScrollBar()->setValue(0);
  // Zeroed here as well, because setValue(0) changes nothing when the bar was already at 0, so
  // scrollContentsBy is not called.
  topLine_ = topOffset_ = 0;
  viewport()->update();
}

void ReportTextView::LinesAppended(std::size_t firstNewLine) {
  MeasureNewLines();
  UpdateScrollRange();
  // Lines that begin below the rows on screen change only the scroll bar: a report
  // read in chunks would otherwise repaint the same screen for every chunk.
  const RowIndex& rows = Rows();
  // A little past the last visible row, as paintEvent draws up to two rows more than fit. With top
  // row 100 and 30 visible rows, a line first shown at row 500 only moves the scroll range.
  const auto shownEnd = TopRow() + static_cast<std::uint64_t>(VisibleRows()) + 2;
  if (firstNewLine >= rows.LineCount() || rows.FirstRowOf(firstNewLine) < shownEnd) viewport()->update();
  // The first lines of a report read elsewhere may have been measured before the
  // window took its size.
  if (firstNewLine == 0) CheckMeasuredRows();
}

const RowIndex& ReportTextView::Rows() const {
  // The model's own measured rows take precedence; rows_ is used only when the model offers none.
  const RowIndex* measured = model_->MeasuredRows();
  return measured != nullptr ? *measured : rows_;
}

void ReportTextView::MeasureNewLines() {
  geometry_.Show(*model_, Rows());
  // With the model's own rows there is nothing to measure here.
  if (model_->MeasuredRows() != nullptr) return;
  // The view's own text is measured in place; another model's lines are read one by one.
  const std::size_t lines = model_->LineCount();
  if (model_ == &text_) {
    // Resumes at rows_.LineCount(), so each call measures only lines not yet in rows_.
    for (std::size_t line = rows_.LineCount(); line < lines; ++line) rows_.AppendLine(text_.LineView(line));
  } else {
    for (std::size_t line = rows_.LineCount(); line < lines; ++line) rows_.AppendLine(model_->Line(line));
  }
}

// The same width ForWidth is given, so SameRows compares like with like.
RowMetrics ReportTextView::WorkerRowMetrics() const { return font_.ForWorker(viewport()->width() - 2 * kMargin); }

void ReportTextView::CheckMeasuredRows() {
  const RowIndex* measured = model_->MeasuredRows();
  // Emitted whenever rows the model measured differ in width, tab stop or table, for example after
  // a resize or a font change. Measuring them anew is left to whoever listens.
  if (measured != nullptr && !SameRows(WorkerRowMetrics(), measured->Metrics())) emit RowMetricsChanged();
}

void ReportTextView::MeasuredRowsReplaced() {
  // Taken before geometry_.Show, which replaces the row numbering the scroll bar counts in.
  const std::size_t topLine = topLine_;
  const std::size_t topOffset = topOffset_;
  geometry_.Show(*model_, Rows());
  UpdateScrollRange();
  ScrollRowHoldingToTop(topLine, topOffset);
  viewport()->update();
  CheckMeasuredRows();
}

QString ReportTextView::PlainText() const {
  const std::string bytes = model_->Text(0, TextEnd(*model_));
  return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// Layout ------------------------------------------------------------------------------------

void ReportTextView::Relayout(bool fontChanged) {
  // The font is measured again only on a font change; a change of width reuses font_.
  if (fontChanged) font_ = ReportFontMetrics(font());
  if (model_->MeasuredRows() != nullptr) {
    // Measured elsewhere: the rows stay as they are until they are measured again.
    UpdateScrollRange();
    CheckMeasuredRows();
    viewport()->update();
    return;
  }
  RowMetrics metrics = font_.ForWidth(viewport()->width() - 2 * kMargin);
  // Same rows: only the height can have changed, which moves the scroll range and nothing else.
  if (!fontChanged && SameRows(metrics, rows_.Metrics())) {
    UpdateScrollRange();
    return;
  }
  // Taken before the reset, while geometry_ still describes the old rows.
  const ViewPlace place = Place();
  rows_.Reset(std::move(metrics));
  geometry_.Show(*model_, rows_);
  MeasureNewLines();
  UpdateScrollRange();
  ScrollRowHoldingToTop(place.topLine, place.topOffset);
  viewport()->update();
}

// Rows that fit wholly below the top margin, at least one: a height of 300 with 14 px rows gives
// 296 / 14 = 21.
int ReportTextView::VisibleRows() const { return std::max(1, (viewport()->height() - kMargin) / font_.LineHeight()); }

void ReportTextView::UpdateScrollRange() {
  const std::uint64_t rows = geometry_.RowCount();
  const auto visible = static_cast<std::uint64_t>(VisibleRows());
  // The maximum leaves a full last page, and it is clamped to the scroll bar's int range.
  const std::uint64_t last = rows > visible ? rows - visible : 0;
  verticalScrollBar()->setRange(0, static_cast<int>(std::min<std::uint64_t>(last, INT_MAX)));
  verticalScrollBar()->setPageStep(static_cast<int>(visible));
  verticalScrollBar()->setSingleStep(1);
}

std::uint64_t ReportTextView::TopRow() const { return static_cast<std::uint64_t>(verticalScrollBar()->value()); }

void ReportTextView::SetTopRow(std::uint64_t row) {
  verticalScrollBar()->setValue(static_cast<int>(std::min<std::uint64_t>(row, INT_MAX)));
}

double ReportTextView::XOf(const TextRow& row, std::size_t offset) const {
  // Geometry units times Unit are pixels: cells times the cell width, or sixteenths divided by 16.
  return kMargin + static_cast<double>(geometry_.XOf(row, offset)) * Unit();
}

std::size_t ReportTextView::OffsetAtRowAndX(std::uint64_t row, double x) const {
  // Rounded to the nearest unit: x = 40.5 with a 7 px cell gives (40.5 − 4) / 7 = 5.2, so the
  // offset is taken at cell 5.
  return geometry_.OffsetAt(row, static_cast<std::int64_t>(std::llround((x - kMargin) / Unit())));
}

// Places ------------------------------------------------------------------------------------

std::size_t ReportTextView::OffsetAt(QPoint point) const {
  // With no rows, every point maps to offset 0.
  if (geometry_.RowCount() == 0) return 0;
  // floor makes points above the top margin count as negative rows; the clamp below then holds
  // them at row 0.
  const auto below =
      static_cast<std::int64_t>(std::floor(static_cast<double>(point.y() - kMargin) / font_.LineHeight()));
  const std::int64_t row = std::clamp<std::int64_t>(static_cast<std::int64_t>(TopRow()) + below, 0,
                                                    static_cast<std::int64_t>(geometry_.RowCount()) - 1);
  return OffsetAtRowAndX(static_cast<std::uint64_t>(row), point.x());
}

QRect ReportTextView::CharacterRect(std::size_t offset) const {
  const int lineHeight = font_.LineHeight();
  // With no rows, the rectangle stands at the text's start.
  if (geometry_.RowCount() == 0) return QRect(kMargin, kMargin, 1, lineHeight);
  offset = ClampedToCharacter(*model_, offset);
  const TextRow row = geometry_.RowOf(offset);
  const std::string bytes = geometry_.Bytes(row);
  const RowMetrics& metrics = geometry_.Metrics();
  const std::size_t inRow = offset - row.start;
  const double left = kMargin + static_cast<double>(XInRow(bytes, inRow, metrics)) * Unit();
  // The right edge is where the next character starts. At a row's end there is no character, so
  // the rectangle is one space wide.
  const double right = inRow < bytes.size()
                           ? kMargin + static_cast<double>(XInRow(bytes, NextCharacter(bytes, inRow), metrics)) * Unit()
                           : left + font_.SpaceAdvance();
  // y can fall above or below the viewport when the offset is scrolled away.
  const auto y = kMargin + (static_cast<std::int64_t>(row.row) - static_cast<std::int64_t>(TopRow())) * lineHeight;
  return QRectF(left, static_cast<double>(y), right - left, lineHeight).toAlignedRect();
}

void ReportTextView::ScrollToOffset(std::size_t offset) {
  if (geometry_.RowCount() == 0) return;
  // Offsets are clamped to a character boundary before asking for their row.
  const std::uint64_t row = geometry_.RowOf(ClampedToCharacter(*model_, offset)).row;
  const std::uint64_t top = TopRow();
  const auto visible = static_cast<std::uint64_t>(VisibleRows());
  // Scrolls as little as possible. A row above the top becomes the top, and a row below becomes
  // the last visible row: top 10, 20 visible, row 35 gives top 16.
  if (row < top) SetTopRow(row);
  if (row >= top + visible) SetTopRow(row - visible + 1);
}

void ReportTextView::EnsureCaretVisible() { ScrollToOffset(Caret()); }

void ReportTextView::ScrollSelectionIntoView() {
  const std::size_t from = cursor_.SelectionStart();
  const std::size_t to = cursor_.SelectionEnd();
  // The end is scrolled to first and the start second, so a selection taller than the screen shows
  // its start.
  ScrollToOffset(to > from ? to - 1 : to);  // the last selected character
  ScrollToOffset(from);
}

QPoint ReportTextView::CaretMenuPosition() const {
  const QRect caret = CharacterRect(Caret());
  const QRect area = viewport()->rect();
  // Clamped into the viewport, so the menu opens beside the text even when the caret is scrolled
  // away.
  const QPoint below(std::clamp(caret.left(), area.left(), area.right()),
                     std::clamp(caret.bottom() + 1, area.top(), area.bottom()));
  return viewport()->mapToGlobal(below);
}

QVariant ReportTextView::inputMethodQuery(Qt::InputMethodQuery query) const {
  if (query != Qt::ImCursorRectangle) return QAbstractScrollArea::inputMethodQuery(query);
  const QRect caret = CharacterRect(Caret());
  // Turned from viewport coordinates into the widget's own.
  return QRect(viewport()->mapTo(this, caret.topLeft()), caret.size());
}

std::size_t ReportTextView::TopLine() const { return geometry_.RowCount() == 0 ? 0 : geometry_.RowAt(TopRow()).line; }

// Also true when the range is 0, that is when all rows fit.
bool ReportTextView::AtEnd() const { return verticalScrollBar()->value() >= verticalScrollBar()->maximum(); }

ViewPlace ReportTextView::Place() const {
  ViewPlace place{.caret = Caret(), .anchor = Anchor(), .atEnd = AtEnd()};
  if (geometry_.RowCount() == 0) return place;
  const TextRow top = geometry_.RowAt(TopRow());
  place.topLine = top.line;
  // A byte offset from the line start keeps its meaning across rewrapping, where row numbers do
  // not.
  place.topOffset = top.start - model_->LineStart(top.line);
  return place;
}

void ReportTextView::RestorePlace(const ViewPlace& place) {
  cursor_.Select(*model_, place.anchor, place.caret);
  goalX_.reset();
  if (geometry_.RowCount() == 0) return;
  // A view that was at the end goes back to the end rather than to its old top row.
  if (place.atEnd) {
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
  } else {
    ScrollRowHoldingToTop(place.topLine, place.topOffset);
  }
  viewport()->update();
}

void ReportTextView::ScrollRowHoldingToTop(std::size_t line, std::size_t offsetInLine) {
  if (geometry_.RowCount() == 0) return;
  // The line is held at the last line and the offset at the line's length, so a shorter text still
  // maps to a row.
  line = std::min(line, model_->LineCount() - 1);
  SetTopRow(geometry_.RowOf(model_->LineStart(line) + std::min(offsetInLine, LineLength(*model_, line))).row);
}

// Selection -----------------------------------------------------------------------------------

QString ReportTextView::SelectedText() const {
  const std::string bytes = SelectedBytes();
  return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// Also drops the goal x, so the next Up or Down starts from the new caret.
void ReportTextView::SetSelection(std::size_t anchor, std::size_t caret) {
  cursor_.Select(*model_, anchor, caret);
  goalX_.reset();
  EnsureCaretVisible();
  SelectionChanged();
}

void ReportTextView::SelectAll() {
  cursor_.SelectAll(*model_);
  SelectionChanged();
}

void ReportTextView::MoveCaret(std::size_t offset, bool extend) {
  TextCursor moved = cursor_;
  moved.MoveTo(*model_, offset, extend ? CursorMode::KeepAnchor : CursorMode::MoveAnchor);
  MoveCursor(moved);
}

void ReportTextView::MoveCursor(const TextCursor& cursor) {
  cursor_ = cursor;
  EnsureCaretVisible();
  viewport()->update();
  NotifyCaretMoved(*this);
}

void ReportTextView::SelectionChanged() {
  viewport()->update();
  NotifyCaretMoved(*this);
  // Only a non-empty selection is sent; clearing the selection leaves the sink as it was.
  if (HasSelection()) selectionSink_(SelectedBytes());
}

void ReportTextView::Copy() const {
  // The clipboard takes ownership of the mime data.
  if (HasSelection()) QGuiApplication::clipboard()->setMimeData(new Utf8TextMime(SelectedBytes()));
}

std::string ReportTextView::SelectedBytes() const {
  return model_->Text(cursor_.SelectionStart(), cursor_.SelectionEnd());
}

void ReportTextView::SelectWordAt(std::size_t offset) {
  TextCursor word = cursor_;
  word.SelectWordAt(*model_, offset);
  // At a line end there is no word: the caret only goes there.
  if (!word.HasSelection()) return MoveCaret(word.Caret(), false);
  SetSelection(word.Anchor(), word.Caret());
}

void ReportTextView::SelectLineAt(std::size_t offset) {
  // With no lines there is nothing to select.
  if (model_->LineCount() == 0) return;
  TextCursor line = cursor_;
  line.SelectLineAt(*model_, offset);
  SetSelection(line.Anchor(), line.Caret());
}

// Finding -------------------------------------------------------------------------------------

FindOutcome ReportTextView::Find(const QString& needle, bool matchCase, bool forward) {
  // The highlight is set even when nothing matches. An empty needle returns NotFound without
  // searching.
  SetHighlight(needle, matchCase);
  if (highlight_.empty()) return FindOutcome::NotFound;
  // The search runs from the current selection, so repeated finds step past the previous match.
  return ShowFound(
      FindAround(*model_, highlight_, cursor_.SelectionStart(), cursor_.SelectionEnd(), matchCase, forward));
}

void ReportTextView::SetHighlight(const QString& needle, bool matchCase) {
  // Kept as UTF-8 bytes, the form the model's text is searched in.
  highlight_ = needle.toStdString();
  highlightMatchCase_ = matchCase;
  viewport()->update();
}

FindOutcome ReportTextView::ShowFound(const FoundText& found) {
  if (!found.match) return FindOutcome::NotFound;
  // SetSelection also scrolls the match into view and reports it.
  SetSelection(found.match->offset, found.match->offset + found.match->length);
  return found.wrapped ? FindOutcome::FoundAfterWrapping : FindOutcome::Found;
}

void ReportTextView::ClearHighlights() {
  highlight_.clear();
  viewport()->update();
}

// Painting ------------------------------------------------------------------------------------

QColor ReportTextView::BaseColour() const {
  const QColor base = palette().color(QPalette::Base);
  // The report's text colour is black unless the settings say otherwise: on a
  // dark theme's base it would not be seen.
  return IsDark(base) ? QColor(Qt::white) : base;
}

QColor ReportTextView::TextColour() const {
  const QColor text = palette().color(QPalette::Text);
  // A dark theme's own light text, on the white base put in for it, turns black.
  return IsDark(palette().color(QPalette::Base)) && !IsDark(text) ? QColor(Qt::black) : text;
}

void ReportTextView::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  // The whole viewport is filled first, since rows paint only where they hold text.
  painter.fillRect(viewport()->rect(), BaseColour());
  painter.setFont(font());
  const int lineHeight = font_.LineHeight();
  const std::uint64_t rows = geometry_.RowCount();
  if (rows == 0) {
    // With no rows, only the caret is drawn, and only with focus.
    if (hasFocus()) painter.fillRect(QRect(kMargin, kMargin, 1, lineHeight), TextColour());
    return;
  }
  const int height = viewport()->height();
  const std::uint64_t top = TopRow();
  if (top >= rows) return;
  // Two rows more than the height fits covers the partial rows: 300 px at 14 px gives 23.
  const std::uint64_t shown = std::min<std::uint64_t>(rows - top, static_cast<std::uint64_t>(height / lineHeight + 2));
  const TextRow first = geometry_.RowAt(top);
  const TextRow last = geometry_.RowAt(top + shown - 1);
  // Matches are gathered once for the span on screen, and each row then picks its own.
  const std::vector<TextMatch> matches = MatchesIn(*model_, highlight_, first.start, last.end, highlightMatchCase_);
  const bool caretShown = hasFocus();
  // The caret is shown only with focus, so its row is looked up only then.
  const std::uint64_t caretRow = caretShown ? geometry_.RowOf(Caret()).row : 0;
  for (std::uint64_t row = top; row < top + shown; ++row) {
    PaintRow(painter, geometry_.RowAt(row), kMargin + static_cast<int>(row - top) * lineHeight, matches,
             caretShown && caretRow == row);
  }
}

void ReportTextView::PaintRow(QPainter& painter, const TextRow& row, int y, const std::vector<TextMatch>& matches,
                              bool caretHere) const {
  const std::string bytes = geometry_.Bytes(row);
  const int lineHeight = font_.LineHeight();
  // Takes an offset into the whole text; row.start is subtracted for XInRow.
  const auto xOf = [&](std::size_t offset) {
    return kMargin + static_cast<double>(XInRow(bytes, offset - row.start, geometry_.Metrics())) * Unit();
  };
  const auto band = [&](std::size_t from, std::size_t to, bool throughLineEnd) {
    const double left = xOf(std::max(from, row.start));
    double right = xOf(std::min(to, row.end));
    // Adds a space width so that a selected line end shows.
    if (throughLineEnd) right += font_.SpaceAdvance();
    return QRectF(left, y, right - left, lineHeight);
  };
  for (const TextMatch& match : matches) {
    // The match overlaps this row.
    if (match.offset + match.length > row.start && match.offset < row.end) {
      painter.fillRect(band(match.offset, match.offset + match.length, false), kMatchColour);
    }
  }
  painter.setPen(TextColour());
  PaintRowText(painter, bytes, y);

  // The selection in this row, and the line end after it when that is selected too.
  const std::size_t from = cursor_.SelectionStart();
  const std::size_t to = cursor_.SelectionEnd();
  // On a line's last row, a selection running past row.end also takes in the line end.
  const bool lineEndSelected = row.lastOfLine && from <= row.end && to > row.end;
  if ((from < row.end && to > row.start) || lineEndSelected) {
    const QRectF selected = band(from, to, lineEndSelected);
    painter.save();
    // The text is drawn again in the highlighted colour, clipped to the band, so only the selected
    // part changes colour.
    painter.setClipRect(selected);
    painter.fillRect(selected, palette().color(QPalette::Highlight));
    painter.setPen(palette().color(QPalette::HighlightedText));
    PaintRowText(painter, bytes, y);
    painter.restore();
  }
  if (caretHere) painter.fillRect(QRectF(xOf(Caret()), y, 1, lineHeight), TextColour());
}

void ReportTextView::PaintRowText(QPainter& painter, std::string_view bytes, int y) const {
  // Runs between tabs go out whole on a fixed-pitch layout; on any other, every
  // character at its own place, so that the text stands where the layout put it.
  const RowMetrics& metrics = geometry_.Metrics();
  const bool fixedPitch = !metrics.advance;
  for (std::size_t i = 0; i < bytes.size();) {
    if (bytes[i] == '\t') {
      ++i;
      continue;
    }
    // A run goes to the next tab on a fixed-pitch layout, or is one character on any other.
    const std::size_t end = fixedPitch ? std::min(bytes.find('\t', i), bytes.size()) : NextCharacter(bytes, i);
    const std::string_view run = bytes.substr(i, end - i);
    // Tabs are skipped but still counted by XInRow, so what follows them starts at its tab stop.
    const double x = kMargin + static_cast<double>(XInRow(bytes, i, metrics)) * Unit();
    // Text is drawn on the baseline, one ascent below the row's top.
    painter.drawText(QPointF(x, y + font_.Ascent()), QString::fromUtf8(run.data(), static_cast<qsizetype>(run.size())));
    i = end;
  }
}

// Events --------------------------------------------------------------------------------------

void ReportTextView::resizeEvent(QResizeEvent* event) {
  // The scroll range still counts the rows of the old height here.
  const bool atEnd = geometry_.RowCount() > 0 && AtEnd();
  // The base class goes first, so the viewport has its new size before Relayout reads its width.
  QAbstractScrollArea::resizeEvent(event);
  Relayout(false);
  // At the very end a change of height keeps the end in view, as tail -f does; a
  // change of width alone wraps the rows anew under the same top line.
  if (atEnd && event->size().height() != event->oldSize().height()) {
    // Stays at the end after a change of height.
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
  }
}

void ReportTextView::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  // A new font means new metrics, so the rows are laid out again.
  if (event->type() == QEvent::FontChange) Relayout(true);
}

void ReportTextView::scrollContentsBy(int, int) {
  // The viewport is repainted rather than shifted, and the new top is recorded for
  // MeasuredRowsReplaced to restore.
  const ViewPlace place = Place();
  topLine_ = place.topLine;
  topOffset_ = place.topOffset;
  viewport()->update();
}

void ReportTextView::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  // Repainted to show the caret, which is drawn only with focus.
  viewport()->update();
}

void ReportTextView::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  viewport()->update();
}

bool ReportTextView::HandleCommandKey(QKeyEvent* event) {
  // The keypad modifier is ignored, so keypad Insert counts. `control` means Ctrl alone.
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  const bool control = modifiers == Qt::ControlModifier;
  if (event->matches(QKeySequence::Copy) ||
      (control && (event->key() == Qt::Key_C || event->key() == Qt::Key_Insert))) {
    Copy();
    return true;
  }
  if (event->matches(QKeySequence::SelectAll) || (control && event->key() == Qt::Key_A)) {
    SelectAll();
    return true;
  }
  // The Menu key comes as a context menu event of its own; Shift+F10 does not.
  if (modifiers == Qt::ShiftModifier && event->key() == Qt::Key_F10) {
    ShowContextMenu(CaretMenuPosition());
    return true;
  }
  return false;
}

bool ReportTextView::HandleMoveKey(QKeyEvent* event) {
  if (geometry_.RowCount() == 0) return false;
  // Shift held with any other modifiers extends the selection.
  const CursorMode mode =
      (event->modifiers() & Qt::ShiftModifier) != 0 ? CursorMode::KeepAnchor : CursorMode::MoveAnchor;
  const bool control = (event->modifiers() & Qt::ControlModifier) != 0;
  const TextRow here = geometry_.RowOf(Caret());
  // Up and down keep the x they started from, while they repeat.
  const auto rowAway = [&](std::int64_t delta) {
    // Set on the first vertical move and kept while vertical moves go on.
    if (!goalX_) goalX_ = XOf(here, Caret());
    const std::int64_t row = std::clamp<std::int64_t>(static_cast<std::int64_t>(here.row) + delta, 0,
                                                      static_cast<std::int64_t>(geometry_.RowCount()) - 1);
    return OffsetAtRowAndX(static_cast<std::uint64_t>(row), *goalX_);
  };
  const int page = VisibleRows();
  bool vertical = false;
  TextCursor moved = cursor_;
  switch (event->key()) {
    case Qt::Key_Left:
      moved.Move(*model_, control ? CursorMove::PreviousWord : CursorMove::PreviousCharacter, mode);
      break;
    case Qt::Key_Right: moved.Move(*model_, control ? CursorMove::NextWord : CursorMove::NextCharacter, mode); break;
    case Qt::Key_Up:
    case Qt::Key_Down:
      vertical = true;
      moved.MoveTo(*model_, rowAway(event->key() == Qt::Key_Up ? -1 : 1), mode);
      break;
    case Qt::Key_PageUp:
      vertical = true;
      // The view and the caret move a page together, so the caret keeps its place on screen. The
      // scroll bar clamps a top beyond its maximum.
      SetTopRow(TopRow() > static_cast<std::uint64_t>(page) ? TopRow() - page : 0);
      moved.MoveTo(*model_, rowAway(-page), mode);
      break;
    case Qt::Key_PageDown:
      vertical = true;
      SetTopRow(TopRow() + page);
      moved.MoveTo(*model_, rowAway(page), mode);
      break;
    case Qt::Key_Home:
      if (control) {
        moved.Move(*model_, CursorMove::TextStart, mode);
      } else {
        moved.MoveTo(*model_, here.start, mode);
      }
      break;
    case Qt::Key_End:
      if (control) {
        moved.Move(*model_, CursorMove::TextEnd, mode);
      } else {
        // The last place a caret can stand in this row, rather than row.end.
        moved.MoveTo(*model_, geometry_.LastCaretOf(here), mode);
      }
      break;
    default: return false;
  }
  // MoveCursor leaves goalX_ as it is. The goal is then kept only after a vertical move, and any
  // other move clears it.
  const std::optional<double> goal = vertical ? goalX_ : std::nullopt;
  MoveCursor(moved);
  goalX_ = goal;
  // Only moves that extend the selection report it.
  if (mode == CursorMode::KeepAnchor) SelectionChanged();
  return true;
}

void ReportTextView::keyPressEvent(QKeyEvent* event) {
  // Keys not handled are ignored, so they pass on to the window.
  if (HandleCommandKey(event) || HandleMoveKey(event)) {
    event->accept();
    return;
  }
  // Everything else (Escape, the menu's access keys) belongs to the window.
  event->ignore();
}

void ReportTextView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(event);
  goalX_.reset();
  const std::size_t offset = OffsetAt(event->position().toPoint());
  // A press counts as a third click when it comes within the double-click interval and closer than
  // the drag distance to the last double click.
  const bool tripleClick = sinceDoubleClick_.isValid() &&
                           sinceDoubleClick_.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval() &&
                           (event->position().toPoint() - lastDoubleClickAt_).manhattanLength() <
                               QGuiApplication::styleHints()->startDragDistance();
  // Invalidated so that a fourth click starts over.
  sinceDoubleClick_.invalidate();
  if (tripleClick) return SelectLineAt(offset);
  MoveCaret(offset, (event->modifiers() & Qt::ShiftModifier) != 0);
  // Only a plain press starts a drag; a third click returns before this.
  dragging_ = true;
}

void ReportTextView::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_ || (event->buttons() & Qt::LeftButton) == 0) return;
  dragAt_ = event->position().toPoint();
  // Held past the top or the bottom, the text keeps coming along a row at a time.
  const bool outside = dragAt_.y() < 0 || dragAt_.y() > viewport()->height();
  // The timer starts once outside the viewport and stops back inside it.
  if (outside && !autoScroll_.isActive()) autoScroll_.start(kAutoScrollMs, this);
  if (!outside) autoScroll_.stop();
  MoveCaret(OffsetAt(dragAt_), true);
}

void ReportTextView::timerEvent(QTimerEvent* event) {
  if (event->timerId() != autoScroll_.timerId()) return QAbstractScrollArea::timerEvent(event);
  // Each tick scrolls one row toward the pointer and extends the selection to the place under it.
  if (dragAt_.y() < 0) SetTopRow(TopRow() > 0 ? TopRow() - 1 : 0);
  if (dragAt_.y() > viewport()->height()) SetTopRow(TopRow() + 1);
  MoveCaret(OffsetAt(dragAt_), true);
}

void ReportTextView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mouseReleaseEvent(event);
  autoScroll_.stop();
  // The selection is reported once, on release after a drag, not on every move.
  if (std::exchange(dragging_, false)) SelectionChanged();
}

void ReportTextView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mouseDoubleClickEvent(event);
  // Ends the drag, so the following release reports nothing; SelectWordAt reports the word itself.
  dragging_ = false;
  SelectWordAt(OffsetAt(event->position().toPoint()));
  lastDoubleClickAt_ = event->position().toPoint();
  sinceDoubleClick_.start();
}

void ReportTextView::wheelEvent(QWheelEvent* event) {
  const QPoint delta = event->angleDelta();
  // Shift or a mostly horizontal delta goes to the horizontal bar, whose range is 0, so it does
  // not move the text.
  const bool sideways = (event->modifiers() & Qt::ShiftModifier) != 0 || std::abs(delta.x()) > std::abs(delta.y());
  const int amount = sideways && delta.x() != 0 ? delta.x() : delta.y();
  QScrollBar* bar = sideways ? horizontalScrollBar() : verticalScrollBar();
  // angleDelta counts 120 per notch: one notch at 3 lines gives 3 rows. A small trackpad delta
  // rounds to 0 and becomes one step. The delta is subtracted, so a positive delta scrolls toward
  // the top.
  int steps = amount * QApplication::wheelScrollLines() / 120;
  if (steps == 0 && amount != 0) steps = amount > 0 ? 1 : -1;
  bar->setValue(bar->value() - steps * bar->singleStep());
  event->accept();
}

void ReportTextView::contextMenuEvent(QContextMenuEvent* event) {
  // A menu opened from the keyboard opens at the caret.
  ShowContextMenu(event->reason() == QContextMenuEvent::Keyboard ? CaretMenuPosition() : event->globalPos());
}

void ReportTextView::ShowContextMenu(QPoint globalPosition) {
  // Made on first use, as a child of the view.
  if (menu_ == nullptr) {
    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("Memo1Menu"));
    QAction* copy = menu_->addAction(QStringLiteral("Kopiuj"), this, &ReportTextView::Copy);
    copy->setShortcut(QKeySequence::Copy);
    copy->setObjectName(QStringLiteral("Kopiuj"));
    QAction* all = menu_->addAction(QStringLiteral("Zaznacz wszystko"), this, &ReportTextView::SelectAll);
    all->setShortcut(QKeySequence::SelectAll);
    all->setObjectName(QStringLiteral("ZaznaczWszystko"));
  }
  // The first action is Copy, enabled only while something is selected.
  menu_->actions().front()->setEnabled(HasSelection());
  menu_->popup(globalPosition);
}

}  // namespace vor::viewer
