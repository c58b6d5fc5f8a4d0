/*
 * Notes the top line, the scroll state, the caret and the selection of a plain text edit, and puts
 * them back after the document is replaced. Caret positions are kept relative to the body's start
 * past the banner lines, and are restored only when the body text before them is unchanged.
 */
#include "plain_text_place.h"

#include <QScrollBar>
#include <QTextBlock>
#include <algorithm>

#include "report_banner.h"

namespace viewer {
namespace {

// Where the body starts: after the banner's lines.
int BodyStart(const QTextDocument& document) {
  const QTextBlock first = document.findBlockByNumber(ReportBannerLines);
  // With no more blocks than banner lines, the body starts at the end, the last valid cursor
  // position.
  return first.isValid() ? first.position() : document.characterCount() - 1;
}

QString TextBetween(QTextDocument& document, int from, int to) {
  QTextCursor range(&document);
  range.setPosition(std::clamp(from, 0, document.characterCount() - 1));
  range.setPosition(std::clamp(to, 0, document.characterCount() - 1), QTextCursor::KeepAnchor);
  return range.selectedText();
}

}  // namespace

void PlainTextPlace::NotePlace() {
  QTextDocument& document = *edit_.document();
  // An empty edit notes nothing, so a later RestorePlace leaves the view as it is.
  if (document.isEmpty()) {
    noted_.reset();
    return;
  }
  // The edit scrolls by lines: the scroll bar's value is the top line's number.
  const QScrollBar& bar = *edit_.verticalScrollBar();
  const QTextBlock top = document.findBlockByLineNumber(bar.value());
  const QTextCursor caret = edit_.textCursor();
  const int body = BodyStart(document);
  const int anchor = caret.anchor() - body;
  const int position = caret.position() - body;
  // With anchor 10 and position 25, bodyBefore holds the first 25 characters of the body.
  noted_ = Place{.topBlock = top.blockNumber(),
                 .topLineInBlock = std::max(0, bar.value() - top.firstLineNumber()),
                 .atEnd = bar.value() == bar.maximum(),
                 .anchor = anchor,
                 .position = position,
                 .bodyBefore = TextBetween(document, body, body + std::max(anchor, position))};
}

void PlainTextPlace::RestorePlace() {
  if (!noted_) return;
  // The noted place is used up: a second RestorePlace without a new NotePlace does nothing.
  const Place place = *std::exchange(noted_, std::nullopt);
  QTextDocument& document = *edit_.document();
  const int body = BodyStart(document);
  QTextCursor caret(&document);
  // A reloaded report with fewer lines puts the top at its last line.
  const QTextBlock top = document.findBlockByNumber(std::min(place.topBlock, document.blockCount() - 1));
  if (TextBetween(document, body, body + std::max(place.anchor, place.position)) == place.bodyBefore) {
    caret.setPosition(std::clamp(body + place.anchor, 0, document.characterCount() - 1));
    caret.setPosition(std::clamp(body + place.position, 0, document.characterCount() - 1), QTextCursor::KeepAnchor);
  } else {
    caret.setPosition(top.position());  // what stood before it changed: the caret goes to the top line
  }
  edit_.setTextCursor(caret);  // may scroll: the view's place is set after it

  QScrollBar& bar = *edit_.verticalScrollBar();
  // A view noted at the very end goes to the new end, so lines added there come into view.
  bar.setValue(place.atEnd ? bar.maximum() : top.firstLineNumber() + place.topLineInBlock);
}

}  // namespace viewer
