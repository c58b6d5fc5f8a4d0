/*
 * Builds the window's fonts from lists of families tried in order, a style hint for when none of
 * them is installed, and pixel sizes rather than point sizes.
 */
#include "calculator/window/window_fonts.h"

#include <QStringList>

namespace vor::calc {

QFont CaptionFont(int pixelSize, bool bold) {
  QFont f;
  f.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("Arial"),
                 QStringLiteral("DejaVu Sans")});
  f.setStyleHint(QFont::SansSerif);
  f.setPixelSize(pixelSize);
  f.setBold(bold);
  return f;
}

// Arial-metric faces run about 4 % wider than the captions' boxes at 11 px.
QFont SmallCaptionFont() {
  QFont f = CaptionFont(11, false);
  // Stretch 95 narrows the glyphs by 5 %, a little more than the overrun.
  f.setStretch(95);
  return f;
}

QFont FixedFont(int pixelSize) {
  QFont f;
  f.setWeight(QFont::Normal);
  f.setFamilies(
      {QStringLiteral("Terminus (TTF)"), QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono")});
  f.setStyleHint(QFont::TypeWriter);
  // With fixed pitch and the TypeWriter hint, font matching prefers a monospaced face when none of
  // the listed families is found.
  f.setFixedPitch(true);
  f.setPixelSize(pixelSize);
  return f;
}

QFont PiFont(int pixelSize) {
  QFont f;
  f.setWeight(QFont::Normal);
  f.setFamilies(
      {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif"), QStringLiteral("Liberation Sans")});
  f.setStyleHint(QFont::Serif);
  f.setPixelSize(pixelSize);
  return f;
}

}  // namespace vor::calc
