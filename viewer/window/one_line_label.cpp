/*
 * Paints a label's text cut to its width with a trailing ellipsis, and gives the full text as
 * tooltip only when the painted text is shorter; text() itself stays whole.
 */
#include "viewer/window/one_line_label.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

namespace vor::viewer {

OneLineLabel::OneLineLabel(QWidget* parent) : QLabel(parent) {
  setWordWrap(false);
  setTextFormat(Qt::PlainText);
}

QSize OneLineLabel::minimumSizeHint() const {
  constexpr int kLetters = 4;
  // Four average letters wide, whatever the text's length; the height is QLabel's own.
  return {kLetters * fontMetrics().averageCharWidth(), QLabel::minimumSizeHint().height()};
}

QString OneLineLabel::ShownText() const {
  return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

bool OneLineLabel::event(QEvent* event) {
  // A label whose text fits keeps QLabel's own tooltip handling.
  if (event->type() != QEvent::ToolTip || ShownText() == text()) return QLabel::event(event);
  QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
  return true;
}

void OneLineLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // visualAlignment swaps left and right in right-to-left layouts.
  style()->drawItemText(&painter, contentsRect(),
                        static_cast<int>(QStyle::visualAlignment(layoutDirection(), alignment())), palette(),
                        isEnabled(), ShownText(), foregroundRole());
}

}  // namespace vor::viewer
