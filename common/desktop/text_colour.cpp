/*
 * Replaces the Text role in a widget's palette and keeps its other colours.
 */
#include "common/desktop/text_colour.h"

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace vor::desktop {

void SetTextColour(QWidget& widget, const QColor& colour) {
  // palette() returns a copy, so the copy is changed and then set back.
  QPalette palette = widget.palette();
  palette.setColor(QPalette::Text, colour);
  widget.setPalette(palette);
}

}  // namespace vor::desktop
