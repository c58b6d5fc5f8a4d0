#include "viewer/window/report_text_view.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>

#include "viewer/report/text_search.h"
#include "viewer/window/report_text_view_accessible.h"

namespace vor::viewer {
namespace {

constexpr int kMargin = 4;      // pixels around the text, as a plain-text field keeps
constexpr int kSubpixels = 16;  // layout units per pixel on a proportional font
constexpr int kTabCells = 8;
constexpr int kAutoScrollMs = 50;  // a row this often while a drag is held above or below the text
const QColor kMatchColour(255, 226, 110);

bool IsContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0U) == 0x80U; }

bool IsWordCharacter(char32_t c) { return c == U'_' || QChar::isLetterOrNumber(c); }

bool IsDark(const QColor& colour) { return colour.lightness() < 128; }

// Text for the clipboard, turned into a QString only when someone pastes it: a
// selection of the whole report costs a copy of its bytes, nothing more.
class Utf8TextMime final : public QMimeData {
 public:
  explicit Utf8TextMime(std::string_view text) : text_(text) {}

  QStringList formats() const override {
    return {QStringLiteral("text/plain"), QStringLiteral("text/plain;charset=utf-8")};
  }
  bool hasFormat(const QString& mimeType) const override { return formats().contains(mimeType); }

 protected:
  QVariant retrieveData(const QString& mimeType, QMetaType type) const override {
    if (!hasFormat(mimeType)) return {};
    if (type.id() == QMetaType::QString) return QString::fromUtf8(text_.data(), static_cast<qsizetype>(text_.size()));
    return QByteArray(text_.data(), static_cast<qsizetype>(text_.size()));
  }

 private:
  std::string text_;
};

void ToPrimarySelection(std::string_view selected) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard->supportsSelection()) clipboard->setMimeData(new Utf8TextMime(selected), QClipboard::Selection);
}

void InstallAccessibilityOnce() {
  static const bool kInstalled = [] {
    QAccessible::installFactory(ReportTextViewAccessibleFactory);
    return true;
  }();
  (void)kInstalled;
}

}  // namespace

ReportTextView::ReportTextView(QWidget* parent) : QAbstractScrollArea(parent), selectionSink_(ToPrimarySelection) {
  InstallAccessibilityOnce();
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  horizontalScrollBar()->setRange(0, 0);  // rows wrap: nothing to scroll sideways
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setCursor(Qt::IBeamCursor);
  Relayout(true);
}

// Text --------------------------------------------------------------------------------------

void ReportTextView::ClearText() {
  text_.Clear();
  rows_.Reset(RowMetricsForViewport());
  rowStarts_.clear();
  caret_ = anchor_ = 0;
  goalX_.reset();
  highlight_.clear();
  UpdateScrollRange();
  verticalScrollBar()->setValue(0);
  viewport()->update();
}

void ReportTextView::AppendText(std::string_view lines) {
  text_.AppendLines(lines);
  TextAppended();
}

void ReportTextView::TextAppended() {
  for (std::size_t line = rows_.LineCount(); line < text_.LineCount(); ++line) rows_.AppendLine(text_.Line(line));
  UpdateScrollRange();
  viewport()->update();
}

QString ReportTextView::PlainText() const {
  const std::string_view bytes = text_.Bytes().substr(0, TextEnd());
  return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::size_t ReportTextView::TextEnd() const {
  const std::size_t size = text_.Bytes().size();
  return size == 0 ? 0 : size - 1;  // the last line's end, before its '\n'
}

std::size_t ReportTextView::ClampedToCharacter(std::size_t offset) const {
  offset = std::min(offset, TextEnd());
  const std::string_view bytes = text_.Bytes();
  while (offset > 0 && IsContinuation(bytes[offset])) --offset;
  return offset;
}

// Layout ------------------------------------------------------------------------------------

RowMetrics ReportTextView::RowMetricsForViewport() const {
  const double available = std::max(1, viewport()->width() - 2 * kMargin);
  if (fixedPitch_) {
    return {.rowWidth = std::max<std::int64_t>(1, static_cast<std::int64_t>(available / unit_)),
            .tabStop = kTabCells,
            .advance = {}};
  }
  auto known = std::make_shared<std::unordered_map<char32_t, std::int64_t>>();
  auto advance = [metrics = QFontMetricsF(font()), known](char32_t c) {
    if (const auto found = known->find(c); found != known->end()) return found->second;
    const auto width =
        static_cast<std::int64_t>(std::lround(metrics.horizontalAdvance(QString::fromUcs4(&c, 1)) * kSubpixels));
    known->emplace(c, width);
    return width;
  };
  const std::int64_t tabStop = kTabCells * std::max<std::int64_t>(1, advance(U' '));
  return {.rowWidth = static_cast<std::int64_t>(available * kSubpixels), .tabStop = tabStop, .advance = advance};
}

void ReportTextView::Relayout(bool fontChanged) {
  if (fontChanged) {
    const QFontMetricsF metrics(font());
    const double cell = metrics.horizontalAdvance(QLatin1Char('M'));
    fixedPitch_ = cell > 0 && std::ranges::all_of(QStringLiteral("iW.l_"),
                                                  [&](QChar c) { return metrics.horizontalAdvance(c) == cell; });
    unit_ = fixedPitch_ ? cell : 1.0 / kSubpixels;
    lineHeight_ = std::max(1, static_cast<int>(std::ceil(metrics.height())));
    ascent_ = metrics.ascent();
  }
  RowMetrics metrics = RowMetricsForViewport();
  const RowMetrics& laidOut = rows_.Metrics();
  if (!fontChanged && !metrics.advance && !laidOut.advance && metrics.rowWidth == laidOut.rowWidth) {
    UpdateScrollRange();
    return;
  }
  const ViewPlace place = Place();
  rows_.Reset(std::move(metrics));
  rowStarts_.clear();
  for (std::size_t line = 0; line < text_.LineCount(); ++line) rows_.AppendLine(text_.Line(line));
  UpdateScrollRange();
  ScrollRowHoldingToTop(place.topLine, place.topOffset);
  viewport()->update();
}

int ReportTextView::VisibleRows() const { return std::max(1, (viewport()->height() - kMargin) / lineHeight_); }

void ReportTextView::UpdateScrollRange() {
  const std::uint64_t rows = rows_.RowCount();
  const auto visible = static_cast<std::uint64_t>(VisibleRows());
  const std::uint64_t last = rows > visible ? rows - visible : 0;
  verticalScrollBar()->setRange(0, static_cast<int>(std::min<std::uint64_t>(last, INT_MAX)));
  verticalScrollBar()->setPageStep(static_cast<int>(visible));
  verticalScrollBar()->setSingleStep(1);
}

std::uint64_t ReportTextView::TopRow() const { return static_cast<std::uint64_t>(verticalScrollBar()->value()); }

void ReportTextView::SetTopRow(std::uint64_t row) {
  verticalScrollBar()->setValue(static_cast<int>(std::min<std::uint64_t>(row, INT_MAX)));
}

const std::vector<std::size_t>& ReportTextView::RowStartsOfLine(std::size_t line) const {
  static const std::vector<std::size_t> kOneRow{0};
  if (rows_.RowsOf(line) == 1) return kOneRow;
  // Only long lines get here; a screenful of them is plenty to keep.
  constexpr std::size_t kKept = 256;
  if (const auto found = rowStarts_.find(line); found != rowStarts_.end()) return found->second;
  if (rowStarts_.size() >= kKept) rowStarts_.clear();
  return rowStarts_.emplace(line, RowStartsOf(text_.Line(line), rows_.Metrics())).first->second;
}

ReportTextView::RowSpan ReportTextView::RowAt(std::uint64_t row) const {
  const std::size_t line = rows_.LineOfRow(row);
  const std::vector<std::size_t>& starts = RowStartsOfLine(line);
  const auto inLine =
      static_cast<std::size_t>(std::min<std::uint64_t>(row - rows_.FirstRowOf(line), starts.size() - 1));
  const std::size_t lineStart = text_.LineStart(line);
  const std::size_t end = inLine + 1 < starts.size() ? starts[inLine + 1] : text_.Line(line).size();
  return {.row = rows_.FirstRowOf(line) + inLine,
          .line = line,
          .start = lineStart + starts[inLine],
          .end = lineStart + end};
}

ReportTextView::RowSpan ReportTextView::RowOf(std::size_t offset) const {
  const std::size_t line = text_.LineAt(offset);
  const std::vector<std::size_t>& starts = RowStartsOfLine(line);
  const std::size_t lineStart = text_.LineStart(line);
  const auto after = std::upper_bound(starts.begin(), starts.end(), offset - lineStart);
  return RowAt(rows_.FirstRowOf(line) + static_cast<std::uint64_t>(after - starts.begin() - 1));
}

std::size_t ReportTextView::LineEnd(std::size_t line) const { return text_.LineStart(line) + text_.Line(line).size(); }

std::string_view ReportTextView::RowBytes(const RowSpan& span) const {
  return text_.Bytes().substr(span.start, span.end - span.start);
}

double ReportTextView::XOf(const RowSpan& span, std::size_t offset) const {
  return kMargin + static_cast<double>(XInRow(RowBytes(span), offset - span.start, rows_.Metrics())) * unit_;
}

std::size_t ReportTextView::OffsetAtRowAndX(std::uint64_t row, double x) const {
  const RowSpan span = RowAt(row);
  const auto units = static_cast<std::int64_t>(std::llround((x - kMargin) / unit_));
  const std::size_t offset = span.start + OffsetInRowAt(RowBytes(span), units, rows_.Metrics());
  const bool lastRowOfLine = span.end == LineEnd(span.line);
  // The end of a row that is not its line's last is shown at the next row's start.
  if (offset == span.end && !lastRowOfLine && offset > span.start) {
    return span.start + PreviousCharacter(RowBytes(span), offset - span.start);
  }
  return offset;
}

// Places ------------------------------------------------------------------------------------

std::size_t ReportTextView::OffsetAt(QPoint point) const {
  if (rows_.RowCount() == 0) return 0;
  const auto below = static_cast<std::int64_t>(std::floor(static_cast<double>(point.y() - kMargin) / lineHeight_));
  const std::int64_t row = std::clamp<std::int64_t>(static_cast<std::int64_t>(TopRow()) + below, 0,
                                                    static_cast<std::int64_t>(rows_.RowCount()) - 1);
  return OffsetAtRowAndX(static_cast<std::uint64_t>(row), point.x());
}

QRect ReportTextView::CharacterRect(std::size_t offset) const {
  if (rows_.RowCount() == 0) return QRect(kMargin, kMargin, 1, lineHeight_);
  offset = ClampedToCharacter(offset);
  const RowSpan span = RowOf(offset);
  const double left = XOf(span, offset);
  const double right = offset < span.end ? XOf(span, span.start + NextCharacter(RowBytes(span), offset - span.start))
                                         : left + QFontMetricsF(font()).horizontalAdvance(QLatin1Char(' '));
  const auto y = kMargin + (static_cast<std::int64_t>(span.row) - static_cast<std::int64_t>(TopRow())) * lineHeight_;
  return QRectF(left, static_cast<double>(y), right - left, lineHeight_).toAlignedRect();
}

void ReportTextView::ScrollToOffset(std::size_t offset) {
  if (rows_.RowCount() == 0) return;
  const std::uint64_t row = RowOf(ClampedToCharacter(offset)).row;
  const std::uint64_t top = TopRow();
  const auto visible = static_cast<std::uint64_t>(VisibleRows());
  if (row < top) SetTopRow(row);
  if (row >= top + visible) SetTopRow(row - visible + 1);
}

void ReportTextView::EnsureCaretVisible() { ScrollToOffset(caret_); }

void ReportTextView::ScrollSelectionIntoView() {
  const std::size_t from = std::min(anchor_, caret_);
  const std::size_t to = std::max(anchor_, caret_);
  ScrollToOffset(to > from ? to - 1 : to);  // the last selected character
  ScrollToOffset(from);
}

QPoint ReportTextView::CaretMenuPosition() const {
  const QRect caret = CharacterRect(caret_);
  const QRect area = viewport()->rect();
  const QPoint below(std::clamp(caret.left(), area.left(), area.right()),
                     std::clamp(caret.bottom() + 1, area.top(), area.bottom()));
  return viewport()->mapToGlobal(below);
}

QVariant ReportTextView::inputMethodQuery(Qt::InputMethodQuery query) const {
  if (query != Qt::ImCursorRectangle) return QAbstractScrollArea::inputMethodQuery(query);
  const QRect caret = CharacterRect(caret_);
  return QRect(viewport()->mapTo(this, caret.topLeft()), caret.size());
}

std::size_t ReportTextView::TopLine() const { return rows_.RowCount() == 0 ? 0 : RowAt(TopRow()).line; }

bool ReportTextView::AtEnd() const { return verticalScrollBar()->value() >= verticalScrollBar()->maximum(); }

ViewPlace ReportTextView::Place() const {
  ViewPlace place{.caret = caret_, .anchor = anchor_, .atEnd = AtEnd()};
  if (rows_.RowCount() == 0) return place;
  const RowSpan top = RowAt(TopRow());
  place.topLine = top.line;
  place.topOffset = top.start - text_.LineStart(top.line);
  return place;
}

void ReportTextView::RestorePlace(const ViewPlace& place) {
  anchor_ = ClampedToCharacter(place.anchor);
  caret_ = ClampedToCharacter(place.caret);
  goalX_.reset();
  if (rows_.RowCount() == 0) return;
  if (place.atEnd) {
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
  } else {
    ScrollRowHoldingToTop(place.topLine, place.topOffset);
  }
  viewport()->update();
}

void ReportTextView::ScrollRowHoldingToTop(std::size_t line, std::size_t offsetInLine) {
  if (rows_.RowCount() == 0) return;
  line = std::min(line, text_.LineCount() - 1);
  SetTopRow(RowOf(text_.LineStart(line) + std::min(offsetInLine, text_.Line(line).size())).row);
}

// Selection -----------------------------------------------------------------------------------

QString ReportTextView::SelectedText() const {
  const std::string_view bytes = SelectedBytes();
  return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

void ReportTextView::SetSelection(std::size_t anchor, std::size_t caret) {
  anchor_ = ClampedToCharacter(anchor);
  caret_ = ClampedToCharacter(caret);
  goalX_.reset();
  EnsureCaretVisible();
  SelectionChanged();
}

void ReportTextView::SelectAll() {
  anchor_ = 0;
  caret_ = TextEnd();
  SelectionChanged();
}

void ReportTextView::MoveCaret(std::size_t offset, bool extend) {
  caret_ = ClampedToCharacter(offset);
  if (!extend) anchor_ = caret_;
  EnsureCaretVisible();
  viewport()->update();
  NotifyCaretMoved(*this);
}

void ReportTextView::SelectionChanged() {
  viewport()->update();
  NotifyCaretMoved(*this);
  if (HasSelection()) selectionSink_(SelectedBytes());
}

void ReportTextView::Copy() const {
  if (HasSelection()) QGuiApplication::clipboard()->setMimeData(new Utf8TextMime(SelectedBytes()));
}

std::string_view ReportTextView::SelectedBytes() const {
  const std::size_t from = std::min(anchor_, caret_);
  return text_.Bytes().substr(from, std::max(anchor_, caret_) - from);
}

void ReportTextView::SelectWordAt(std::size_t offset) {
  const std::string_view bytes = text_.Bytes();
  offset = ClampedToCharacter(offset);
  if (offset >= bytes.size() || bytes[offset] == '\n') return MoveCaret(offset, false);
  std::size_t start = offset;
  std::size_t end = NextCharacter(bytes, offset);
  if (IsWordCharacter(CodePointAt(bytes, offset))) {
    while (start > 0 && IsWordCharacter(CodePointAt(bytes, PreviousCharacter(bytes, start)))) {
      start = PreviousCharacter(bytes, start);
    }
    while (end < bytes.size() && IsWordCharacter(CodePointAt(bytes, end))) end = NextCharacter(bytes, end);
  }
  SetSelection(start, end);
}

std::size_t ReportTextView::NextWordStart(std::size_t offset) const {
  const std::string_view bytes = text_.Bytes();
  while (offset < bytes.size() && IsWordCharacter(CodePointAt(bytes, offset))) offset = NextCharacter(bytes, offset);
  while (offset < bytes.size() && !IsWordCharacter(CodePointAt(bytes, offset))) offset = NextCharacter(bytes, offset);
  return offset;
}

std::size_t ReportTextView::PreviousWordStart(std::size_t offset) const {
  const std::string_view bytes = text_.Bytes();
  const auto wordBefore = [&](std::size_t at) {
    return at > 0 && IsWordCharacter(CodePointAt(bytes, PreviousCharacter(bytes, at)));
  };
  while (offset > 0 && !wordBefore(offset)) offset = PreviousCharacter(bytes, offset);
  while (wordBefore(offset)) offset = PreviousCharacter(bytes, offset);
  return offset;
}

void ReportTextView::SelectLineAt(std::size_t offset) {
  if (text_.LineCount() == 0) return;
  const std::size_t line = text_.LineAt(ClampedToCharacter(offset));
  // With its line end, so that the line pastes as a line; the last has none.
  SetSelection(text_.LineStart(line), LineEnd(line) + 1);
}

// Finding -------------------------------------------------------------------------------------

FindOutcome ReportTextView::Find(const QString& needle, bool matchCase, bool forward) {
  highlight_ = needle.toStdString();
  highlightMatchCase_ = matchCase;
  viewport()->update();
  if (highlight_.empty()) return FindOutcome::NotFound;
  const std::string_view bytes = text_.Bytes();
  bool wrapped = false;
  std::optional<TextMatch> match = forward ? FindForward(bytes, highlight_, std::max(anchor_, caret_), matchCase)
                                           : FindBackward(bytes, highlight_, std::min(anchor_, caret_), matchCase);
  if (!match) {
    wrapped = true;
    match = forward ? FindForward(bytes, highlight_, 0, matchCase)
                    : FindBackward(bytes, highlight_, bytes.size(), matchCase);
  }
  if (!match) return FindOutcome::NotFound;
  SetSelection(match->offset, match->offset + match->length);
  return wrapped ? FindOutcome::FoundAfterWrapping : FindOutcome::Found;
}

void ReportTextView::ClearHighlights() {
  highlight_.clear();
  viewport()->update();
}

std::vector<ReportTextView::Match> ReportTextView::MatchesBetween(std::size_t begin, std::size_t end) const {
  std::vector<Match> matches;
  if (highlight_.empty()) return matches;
  // A match that starts on screen may end below it; a line end stops every match.
  const std::string_view bytes = text_.Bytes();
  const std::size_t stop = std::min(bytes.size(), end + 4 * highlight_.size());
  const std::string_view window = bytes.substr(begin, stop - begin);
  for (std::size_t from = 0;;) {
    const std::optional<TextMatch> match = FindForward(window, highlight_, from, highlightMatchCase_);
    if (!match || match->offset + begin >= end) break;
    matches.emplace_back(begin + match->offset, begin + match->offset + match->length);
    from = match->offset + std::max<std::size_t>(1, match->length);
  }
  return matches;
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
  painter.fillRect(viewport()->rect(), BaseColour());
  painter.setFont(font());
  if (rows_.RowCount() == 0) {
    if (hasFocus()) painter.fillRect(QRect(kMargin, kMargin, 1, lineHeight_), TextColour());
    return;
  }
  const int height = viewport()->height();
  const std::uint64_t top = TopRow();
  const std::uint64_t shown =
      std::min<std::uint64_t>(rows_.RowCount() - top, static_cast<std::uint64_t>(height / lineHeight_ + 2));
  if (top >= rows_.RowCount() || shown == 0) return;
  const RowSpan first = RowAt(top);
  const RowSpan last = RowAt(top + shown - 1);
  const std::vector<Match> matches = MatchesBetween(first.start, last.end);
  const bool caretShown = hasFocus();
  const std::uint64_t caretRow = caretShown ? RowOf(caret_).row : 0;
  for (std::uint64_t row = top; row < top + shown; ++row) {
    PaintRow(painter, RowAt(row), kMargin + static_cast<int>(row - top) * lineHeight_, matches,
             caretShown && caretRow == row);
  }
}

void ReportTextView::PaintRow(QPainter& painter, const RowSpan& span, int y, const std::vector<Match>& matches,
                              bool caretHere) const {
  const auto band = [&](std::size_t from, std::size_t to, bool throughLineEnd) {
    const double left = XOf(span, std::max(from, span.start));
    double right = XOf(span, std::min(to, span.end));
    if (throughLineEnd) right += QFontMetricsF(font()).horizontalAdvance(QLatin1Char(' '));
    return QRectF(left, y, right - left, lineHeight_);
  };
  for (const auto& [from, to] : matches) {
    if (to > span.start && from < span.end) painter.fillRect(band(from, to, false), kMatchColour);
  }
  const std::string_view bytes = RowBytes(span);
  painter.setPen(TextColour());
  PaintRowText(painter, bytes, y);

  // The selection in this row, and the line end after it when that is selected too.
  const std::size_t from = std::min(anchor_, caret_);
  const std::size_t to = std::max(anchor_, caret_);
  const bool lineEndSelected = span.end == LineEnd(span.line) && from <= span.end && to > span.end;
  if ((from < span.end && to > span.start) || lineEndSelected) {
    const QRectF selected = band(from, to, lineEndSelected);
    painter.save();
    painter.setClipRect(selected);
    painter.fillRect(selected, palette().color(QPalette::Highlight));
    painter.setPen(palette().color(QPalette::HighlightedText));
    PaintRowText(painter, bytes, y);
    painter.restore();
  }
  if (caretHere) painter.fillRect(QRectF(XOf(span, caret_), y, 1, lineHeight_), TextColour());
}

void ReportTextView::PaintRowText(QPainter& painter, std::string_view bytes, int y) const {
  // Runs between tabs go out whole on a fixed-pitch font; on any other, every
  // character at its own place, so that the text stands where the layout put it.
  const RowMetrics& metrics = rows_.Metrics();
  for (std::size_t i = 0; i < bytes.size();) {
    if (bytes[i] == '\t') {
      ++i;
      continue;
    }
    const std::size_t end = fixedPitch_ ? std::min(bytes.find('\t', i), bytes.size()) : NextCharacter(bytes, i);
    const std::string_view run = bytes.substr(i, end - i);
    const double x = kMargin + static_cast<double>(XInRow(bytes, i, metrics)) * unit_;
    painter.drawText(QPointF(x, y + ascent_), QString::fromUtf8(run.data(), static_cast<qsizetype>(run.size())));
    i = end;
  }
}

// Events --------------------------------------------------------------------------------------

void ReportTextView::resizeEvent(QResizeEvent* event) {
  // The scroll range still counts the rows of the old height here.
  const bool atEnd = rows_.RowCount() > 0 && AtEnd();
  QAbstractScrollArea::resizeEvent(event);
  Relayout(false);
  // At the very end a change of height keeps the end in view, as tail -f does; a
  // change of width alone wraps the rows anew under the same top line.
  if (atEnd && event->size().height() != event->oldSize().height()) {
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
  }
}

void ReportTextView::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() == QEvent::FontChange) Relayout(true);
}

void ReportTextView::scrollContentsBy(int, int) { viewport()->update(); }

void ReportTextView::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  viewport()->update();
}

void ReportTextView::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  viewport()->update();
}

bool ReportTextView::HandleCommandKey(QKeyEvent* event) {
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
  if (rows_.RowCount() == 0) return false;
  const bool extend = (event->modifiers() & Qt::ShiftModifier) != 0;
  const bool control = (event->modifiers() & Qt::ControlModifier) != 0;
  const std::string_view bytes = text_.Bytes();
  const RowSpan here = RowOf(caret_);
  // Up and down keep the x they started from, while they repeat.
  const auto rowAway = [&](std::int64_t delta) {
    if (!goalX_) goalX_ = XOf(here, caret_);
    const std::int64_t row = std::clamp<std::int64_t>(static_cast<std::int64_t>(here.row) + delta, 0,
                                                      static_cast<std::int64_t>(rows_.RowCount()) - 1);
    return OffsetAtRowAndX(static_cast<std::uint64_t>(row), *goalX_);
  };
  // Without Shift a selection collapses to its edge, as in any text field.
  const bool collapse = HasSelection() && !extend;
  const bool lastRowOfLine = here.end == LineEnd(here.line);
  const int page = VisibleRows();
  bool vertical = false;
  std::size_t target = caret_;
  switch (event->key()) {
    case Qt::Key_Left:
      target = control    ? PreviousWordStart(caret_)
               : collapse ? std::min(anchor_, caret_)
                          : PreviousCharacter(bytes, caret_);
      break;
    case Qt::Key_Right:
      target = control ? NextWordStart(caret_) : collapse ? std::max(anchor_, caret_) : NextCharacter(bytes, caret_);
      break;
    case Qt::Key_Up:
    case Qt::Key_Down:
      vertical = true;
      target = rowAway(event->key() == Qt::Key_Up ? -1 : 1);
      break;
    case Qt::Key_PageUp:
      vertical = true;
      SetTopRow(TopRow() > static_cast<std::uint64_t>(page) ? TopRow() - page : 0);
      target = rowAway(-page);
      break;
    case Qt::Key_PageDown:
      vertical = true;
      SetTopRow(TopRow() + page);
      target = rowAway(page);
      break;
    case Qt::Key_Home: target = control ? 0 : here.start; break;
    case Qt::Key_End:
      target = control                                   ? TextEnd()
               : lastRowOfLine || here.end == here.start ? here.end
                                                         : PreviousCharacter(bytes, here.end);
      break;
    default: return false;
  }
  const std::optional<double> goal = vertical ? goalX_ : std::nullopt;
  MoveCaret(target, extend);
  goalX_ = goal;
  if (extend) SelectionChanged();
  return true;
}

void ReportTextView::keyPressEvent(QKeyEvent* event) {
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
  const bool tripleClick = sinceDoubleClick_.isValid() &&
                           sinceDoubleClick_.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval() &&
                           (event->position().toPoint() - lastDoubleClickAt_).manhattanLength() <
                               QGuiApplication::styleHints()->startDragDistance();
  sinceDoubleClick_.invalidate();
  if (tripleClick) return SelectLineAt(offset);
  MoveCaret(offset, (event->modifiers() & Qt::ShiftModifier) != 0);
  dragging_ = true;
}

void ReportTextView::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_ || (event->buttons() & Qt::LeftButton) == 0) return;
  dragAt_ = event->position().toPoint();
  // Held past the top or the bottom, the text keeps coming along a row at a time.
  const bool outside = dragAt_.y() < 0 || dragAt_.y() > viewport()->height();
  if (outside && !autoScroll_.isActive()) autoScroll_.start(kAutoScrollMs, this);
  if (!outside) autoScroll_.stop();
  MoveCaret(OffsetAt(dragAt_), true);
}

void ReportTextView::timerEvent(QTimerEvent* event) {
  if (event->timerId() != autoScroll_.timerId()) return QAbstractScrollArea::timerEvent(event);
  if (dragAt_.y() < 0) SetTopRow(TopRow() > 0 ? TopRow() - 1 : 0);
  if (dragAt_.y() > viewport()->height()) SetTopRow(TopRow() + 1);
  MoveCaret(OffsetAt(dragAt_), true);
}

void ReportTextView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mouseReleaseEvent(event);
  autoScroll_.stop();
  if (std::exchange(dragging_, false)) SelectionChanged();
}

void ReportTextView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mouseDoubleClickEvent(event);
  dragging_ = false;
  SelectWordAt(OffsetAt(event->position().toPoint()));
  lastDoubleClickAt_ = event->position().toPoint();
  sinceDoubleClick_.start();
}

void ReportTextView::wheelEvent(QWheelEvent* event) {
  const QPoint delta = event->angleDelta();
  const bool sideways = (event->modifiers() & Qt::ShiftModifier) != 0 || std::abs(delta.x()) > std::abs(delta.y());
  const int amount = sideways && delta.x() != 0 ? delta.x() : delta.y();
  QScrollBar* bar = sideways ? horizontalScrollBar() : verticalScrollBar();
  int steps = amount * QApplication::wheelScrollLines() / 120;
  if (steps == 0 && amount != 0) steps = amount > 0 ? 1 : -1;
  bar->setValue(bar->value() - steps * bar->singleStep());
  event->accept();
}

void ReportTextView::contextMenuEvent(QContextMenuEvent* event) {
  ShowContextMenu(event->reason() == QContextMenuEvent::Keyboard ? CaretMenuPosition() : event->globalPos());
}

void ReportTextView::ShowContextMenu(QPoint globalPosition) {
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
  menu_->actions().front()->setEnabled(HasSelection());
  menu_->popup(globalPosition);
}

}  // namespace vor::viewer
