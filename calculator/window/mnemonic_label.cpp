/*
 * Paints the caption through the style with Qt::TextShowMnemonic, so '&' underlines the next
 * letter instead of showing; the plain text format stops rich-text parsing.
 */
#include "calculator/window/mnemonic_label.h"

#include <QPainter>
#include <QStyle>

namespace vor::calc {

MnemonicLabel::MnemonicLabel(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
  setTextFormat(Qt::PlainText);
}

void MnemonicLabel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  style()->drawItemText(&p, contentsRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, palette(),
                        isEnabled(), text(), foregroundRole());
}

}  // namespace vor::calc
