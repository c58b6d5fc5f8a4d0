/*
 * Paints a push button as the style's bevel with a picture and an optional caption side by side,
 * centred as one block. paintEvent draws the bevel, shifts the content while the button is down or
 * checked, and tints the picture to the button-text colour. It then draws the caption with its
 * mnemonic underline, and the focus frame last.
 */
#include "calculator/window/bitmap_button.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace vor::calc {

namespace {

constexpr int kSpacing = 4;

// The picture's strokes in `colour`, its ground left transparent.
QImage Tinted(const QImage& picture, const QColor& colour) {
  // The conversion gives the image an alpha channel to compose with. SourceIn keeps the fill only
  // where the picture is opaque, so the strokes take the colour and the ground stays transparent.
  QImage tinted = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&tinted);
  painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
  painter.fillRect(tinted.rect(), colour);
  return tinted;
}

}  // namespace

BitmapButton::BitmapButton(const QString& caption, const QImage& picture, PictureSide side, QWidget* parent)
    : QPushButton(caption, parent), picture_(picture), side_(side) {}

void BitmapButton::paintEvent(QPaintEvent*) {
  QStylePainter p(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  p.drawControl(QStyle::CE_PushButtonBevel, option);

  QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
  // Pressed or checked content moves by the style's shift, as a plain QPushButton's does.
  if (isDown() || isChecked()) {
    area.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                   style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
  }
  const QString caption = text();
  const int textWidth =
      caption.isEmpty() ? 0 : fontMetrics().horizontalAdvance(QString(caption).remove(QLatin1Char('&')));
  const int gap = caption.isEmpty() ? 0 : kSpacing;
  const int total = picture_.width() + gap + textWidth;
  // For example, an area 41 wide at left 0 with a 16-pixel picture and no caption gives total 16
  // and left (41-16)/2 = 12.
  const int left = area.left() + (area.width() - total) / 2;
  // Right puts the caption first, as in Sqr_Btn's "  &D" followed by its picture.
  const int pictureLeft = side_ == PictureSide::Left ? left : left + textWidth + gap;
  const int textLeft = side_ == PictureSide::Left ? left + picture_.width() + gap : left;
  const int pictureTop = area.top() + (area.height() - picture_.height()) / 2;
  // In the caption's colour, so that a dark palette's light captions get light strokes.
  p.drawImage(pictureLeft, pictureTop, Tinted(picture_, palette().color(QPalette::ButtonText)));
  if (!caption.isEmpty()) {
    const QRect textRect(textLeft, area.top(), textWidth, area.height());
    p.drawItemText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, palette(), isEnabled(), caption,
                   QPalette::ButtonText);
  }
  if (hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
    p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
  }
}

}  // namespace vor::calc
