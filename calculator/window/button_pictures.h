#pragma once
// The pictures of the eight picture buttons: black strokes on a transparent
// ground, the shapes that a button draws in its caption's colour.
#include <QImage>

namespace vor::calc {

enum class ButtonPicture { Sqrt, Sqr, Recip, Power, Mnoz, Dziel, Dodaj, Odejmij };

QImage DrawButtonPicture(ButtonPicture picture);

}  // namespace vor::calc
