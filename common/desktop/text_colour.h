#pragma once
// The colour a widget draws its text in.
class QColor;
class QWidget;

namespace vor::desktop {

// Sets the text colour of the widget's palette.
void SetTextColour(QWidget& widget, const QColor& colour);

}  // namespace vor::desktop
