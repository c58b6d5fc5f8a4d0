// The picture buttons (√, x², 1/x, xⁿ, ÷, ×, −, +) draw their strokes in the
// palette's button text colour, as their captions are: dark on the light
// palette, light on a dark one (set on the application, as a desktop theme's
// palette is), in the calculator's own style.
#include <QPushButton>
#include <QtTest>

#include "calculator/window/bitmap_button.h"
#include "calculator/window/hint_timing_style.h"
#include "tests/calc_window/form_fixture.h"

using vor::calc::BitmapButton;
using vor::calc::testing::FormFixture;

namespace {

// Breeze Dark's colours, a dark palette as a desktop theme hands it over.
QPalette DarkPalette() {
  QPalette dark;
  dark.setColor(QPalette::Window, QColor(0x31, 0x36, 0x3b));
  dark.setColor(QPalette::WindowText, QColor(0xfc, 0xfc, 0xfc));
  dark.setColor(QPalette::Base, QColor(0x1b, 0x1e, 0x20));
  dark.setColor(QPalette::Text, QColor(0xfc, 0xfc, 0xfc));
  dark.setColor(QPalette::Button, QColor(0x31, 0x36, 0x3b));
  dark.setColor(QPalette::ButtonText, QColor(0xfc, 0xfc, 0xfc));
  return dark;
}

int StrokePixels(const QImage& picture) {
  int strokes = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) strokes += picture.pixelColor(x, y).alpha() != 0;
  return strokes;
}

// The button as drawn, inside its bevel.
QImage Face(QPushButton& button) {
  constexpr int kBevel = 4;
  return button.grab().toImage().copy(button.rect().adjusted(kBevel, kBevel, -kBevel, -kBevel));
}

}  // namespace

class PictureButtonsPaletteTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    FormFixture::PrepareApplication();
    vor::calc::UseCalculatorStyle();
    light_ = QApplication::palette();
  }
  void init() { QVERIFY(f_.Open()); }
  void cleanup() {
    f_.Close();
    QApplication::setPalette(light_);
  }

  void picturesFollowTheButtonTextColour_data() {
    QTest::addColumn<QString>("name");
    for (const char* name :
         {"Sqrt_Btn", "Sqr_Btn", "Recip_Btn", "Power_Btn", "Mnoz_Btn", "Dziel_Btn", "Dodaj_Btn", "Odejmij_Btn"})
      QTest::newRow(name) << QString::fromLatin1(name);
  }

  // Whatever the light palette draws in its button text colour (strokes and
  // caption), the dark one draws in its own; and that is at least the strokes.
  void picturesFollowTheButtonTextColour() {
    QFETCH(QString, name);
    auto* button = f_.form->findChild<BitmapButton*>(name);
    QVERIFY(button != nullptr);
    const QColor lightText = button->palette().color(QPalette::ButtonText);
    QVERIFY(lightText.lightness() < 64);
    const QImage onLight = Face(*button);

    QApplication::setPalette(DarkPalette());
    const QColor darkText(0xfc, 0xfc, 0xfc);
    QTRY_COMPARE(button->palette().color(QPalette::ButtonText), darkText);  // reaches the widgets by an event
    const QImage onDark = Face(*button);

    int inTextColour = 0;
    for (int y = 0; y < onLight.height(); ++y) {
      for (int x = 0; x < onLight.width(); ++x) {
        if (onLight.pixelColor(x, y) != lightText) continue;
        ++inTextColour;
        QVERIFY2(onDark.pixelColor(x, y) == darkText, qPrintable(QStringLiteral("pixel %1,%2 is %3 on the dark palette")
                                                                     .arg(x)
                                                                     .arg(y)
                                                                     .arg(onDark.pixelColor(x, y).name())));
      }
    }
    QVERIFY(inTextColour >= StrokePixels(button->Picture()));
  }

 private:
  FormFixture f_;
  QPalette light_;
};

QTEST_MAIN(PictureButtonsPaletteTest)
#include "picture_buttons_palette_test.moc"
