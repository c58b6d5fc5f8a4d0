// The window as designed: its settings, every control's kind, place, caption,
// font and hint, the buttons as their table declares them and the table's own
// consistency, the tab order, and the drawn pictures and icon.
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "calculator/window/bitmap_button.h"
#include "calculator/window/calculator_buttons.h"
#include "calculator/window/hint_timing_style.h"
#include "calculator/window/program_icon.h"
#include "common/desktop/program_title.h"
#include "tests/calc_window/form_fixture.h"

using namespace vor::calc;
using vor::calc::testing::FormFixture;

class KalkulatorFormLayoutTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { FormFixture::PrepareApplication(); }
  void init() { QVERIFY(f_.Open()); }
  void cleanup() {
    QVERIFY2(f_.dialogs.Unclaimed().empty(), qPrintable(vor::calc::testing::Describe(f_.dialogs.Take())));
    f_.Close();
  }

  void windowSettings() {
    // The title starts with two spaces. The icon text is the program title, worked out as in
    // programTitleLowersAllButTheFirstLetter.
    QCOMPARE(f_.form->windowTitle(), QStringLiteral("  VORkulator"));
    QCOMPARE(f_.form->windowIconText(), QStringLiteral("Vorkulator"));  // a taskbar's label: the program title
    // Size, minimum and maximum are equal, so the window cannot be resized. The maximize hint must
    // be absent.
    QCOMPARE(f_.form->size(), QSize(277, 373));
    QCOMPARE(f_.form->minimumSize(), QSize(277, 373));
    QCOMPARE(f_.form->maximumSize(), QSize(277, 373));
    QCOMPARE(f_.form->pos(), QPoint(423, 89));
    const Qt::WindowFlags flags = f_.form->windowFlags();
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(!f_.form->windowIcon().isNull());
  }

  void controls_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("fontPixels");
    QTest::addColumn<bool>("bold");

    // The data tag is the control's object name, which controls() passes to Find. Caption is
    // compared only for buttons, labels and group boxes.
    const auto row = [](const char* name, const char* kind, QRect r, const QString& caption, int px, bool bold) {
      QTest::newRow(name) << QString::fromLatin1(kind) << r << caption << px << bold;
    };
    // Frames and edit fields have no caption, so their caption column is an empty string that is
    // never compared.
    const QString none;
    row("Bevel1", "QFrame", {8, 112, 153, 129}, none, 13, true);
    row("Bevel2", "QFrame", {168, 112, 105, 129}, none, 13, true);
    row("X_Panel", "QLineEdit", {40, 46, 233, 23}, none, 13, false);
    row("Y_Panel", "QLineEdit", {40, 75, 233, 23}, none, 13, false);
    row("Memo", "QPlainTextEdit", {8, 256, 265, 113}, none, 13, false);
    row("RadDeg", "QGroupBox", {8, 0, 169, 41}, QStringLiteral("Miara &kątów"), 13, false);
    row("Label1", "QLabel", {8, 242, 94, 13}, QStringLiteral("Pa&mięć - podręczna"), 11, false);
    row("Label2", "QLabel", {16, 104, 136, 13}, QStringLiteral("Operacje jednoargumentowe"), 11, false);
    row("Label3", "QLabel", {184, 104, 73, 13}, QStringLiteral("2-argumentowe"), 11, false);
  }

  void controls() {
    QFETCH(QString, kind);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    QFETCH(int, fontPixels);
    QFETCH(bool, bold);
    QWidget* w = f_.Find(QTest::currentDataTag());
    QVERIFY(w != nullptr);
    // On failure, the message names the widget's actual class.
    QVERIFY2(w->inherits(kind.toLatin1()), w->metaObject()->className());
    QCOMPARE(w->parentWidget(), f_.form.get());
    QCOMPARE(w->geometry(), geometry);
    QCOMPARE(w->font().pixelSize(), fontPixels);
    QCOMPARE(w->font().bold(), bold);
    if (auto* button = qobject_cast<QAbstractButton*>(w)) QCOMPARE(button->text(), caption);
    if (auto* label = qobject_cast<QLabel*>(w)) QCOMPARE(label->text(), caption);
    if (auto* group = qobject_cast<QGroupBox*>(w)) QCOMPARE(group->title(), caption);
  }

  // Every button is what its row of the table says.
  void buttonsFollowTheirTable() {
    // Each row of CalculatorButtons() is checked against the created button: parent, place,
    // caption and hint.
    for (const CalculatorButton& b : CalculatorButtons()) {
      auto* button = f_.Find<QPushButton>(b.name);
      QVERIFY2(button != nullptr, b.name);
      QCOMPARE(button->parentWidget(), f_.form.get());
      QCOMPARE(button->geometry(), b.place);
      QCOMPARE(button->text(), QString::fromUtf8(b.caption));
      QCOMPARE(button->toolTip(), QString::fromUtf8(b.hint));
      auto* pictured = qobject_cast<BitmapButton*>(button);
      // A button is a BitmapButton exactly when its row has a picture. Its side must then match
      // the row.
      QCOMPARE(pictured != nullptr, b.picture.has_value());
      if (pictured != nullptr) QCOMPARE(pictured->Side(), b.pictureSide);
      // The Pi face uses a 24 px non-bold font. Every other caption face uses 13 px bold.
      const bool pi = b.face == CaptionFace::Pi;
      QCOMPARE(button->font().pixelSize(), pi ? 24 : 13);
      QCOMPARE(button->font().bold(), !pi);
    }
  }

  // No two controls share a pixel; every button lies in the window, and inside
  // an operation frame or clear of it.
  void nothingOverlaps() {
    // The two bevel frames stay out of the pairwise list because buttons sit inside them. They are
    // checked separately below.
    QList<QWidget*> controls;
    for (const CalculatorButton& b : CalculatorButtons()) controls << f_.Find(b.name);
    for (const char* name : {"X_Panel", "Y_Panel", "Memo", "RadDeg", "Label1", "Label2", "Label3"})
      controls << f_.Find(name);
    // Every pair is compared once (j > i). The failure message names both controls.
    for (int i = 0; i < controls.size(); ++i) {
      for (int j = i + 1; j < controls.size(); ++j) {
        const QString pair = controls[i]->objectName() + QStringLiteral(" / ") + controls[j]->objectName();
        QVERIFY2(!controls[i]->geometry().intersects(controls[j]->geometry()), qPrintable(pair));
      }
    }
    for (const CalculatorButton& b : CalculatorButtons()) {
      QVERIFY2(f_.form->rect().contains(b.place), b.name);
      for (const char* frame : {"Bevel1", "Bevel2"}) {
        const QRect inside = f_.Find(frame)->geometry();
        // A button must lie wholly inside a frame or not touch it. Overlapping its edge fails.
        QVERIFY2(inside.contains(b.place) || !inside.intersects(b.place), b.name);
      }
    }
  }

  // Each letter reaches one control, and each caption underlines the letter
  // its control answers to (Pi's "&" underlines the Greek letter standing for p).
  void acceleratorLettersAreUniqueAndUnderlined() {
    QString letters;
    // Letter 0 means no accelerator, so the caption may hold no '&'. Otherwise the letter must be
    // new, the '&' must be followed by a character, and that character, uppercased, must equal the
    // letter.
    const auto check = [&letters](const char* name, const QString& caption, char letter, bool greek) {
      const int amp = caption.indexOf(QLatin1Char('&'));
      if (letter == 0) {
        QVERIFY2(amp < 0, name);
        return;
      }
      QVERIFY2(!letters.contains(QLatin1Char(letter)), name);
      letters += QLatin1Char(letter);
      QVERIFY2(amp >= 0 && amp + 1 < caption.size(), name);
      // For Pi the underlined character is Greek, so only the presence and uniqueness of the
      // letter are checked.
      if (!greek) QCOMPARE(caption.at(amp + 1).toUpper(), QLatin1Char(letter));
    };
    for (const CalculatorButton& b : CalculatorButtons())
      check(b.name, QString::fromUtf8(b.caption), b.accelerator, b.face == CaptionFace::Pi);
    for (const OtherTabStop& s : OtherTabStops()) {
      const auto* group = f_.form->findChild<QGroupBox*>(QLatin1String(s.name));
      // Other stops take their caption only from a group box title. A stop that is no group box
      // gets an empty caption, so it may carry no letter.
      check(s.name, group != nullptr ? group->title() : QString(), s.accelerator, false);
    }
    std::sort(letters.begin(), letters.end());
    // The sorted letters must equal this string exactly. Adding or dropping an accelerator
    // anywhere means editing it.
    QCOMPARE(letters, QStringLiteral("ACDEGKLMPSTVWXYZ"));
  }

  // Positions 0, 1, 2 … each taken once, and every control that Tab can reach is in the order.
  void tabOrderIsComplete() {
    QList<int> positions;
    for (const CalculatorButton& b : CalculatorButtons()) positions << b.tabPosition;
    for (const OtherTabStop& s : OtherTabStops()) positions << s.tabPosition;
    std::sort(positions.begin(), positions.end());
    // After sorting, position i must equal i. This rejects gaps and duplicates: {0,1,1,3} fails at
    // index 2.
    for (int i = 0; i < positions.size(); ++i) QCOMPARE(positions[i], i);

    const std::vector<std::string> order = TabOrder();
    for (QWidget* w : f_.form->findChildren<QWidget*>()) {
      // Unnamed widgets and those without Tab focus in their policy are skipped. Every other
      // widget must appear in TabOrder().
      if (!(w->focusPolicy() & Qt::TabFocus) || w->objectName().isEmpty()) continue;
      const std::string name = w->objectName().toStdString();
      QVERIFY2(std::find(order.begin(), order.end(), name) != order.end(), name.c_str());
    }
  }

  // Captions must not be cut by their fixed boxes.
  void captionsFitTheirControls() {
    for (const char* name : {"Label1", "Label2", "Label3"}) {
      auto* label = f_.Find<QLabel>(name);
      // The '&' is removed because it is drawn as an underline, not as a character.
      const QString shown = QString(label->text()).remove(QLatin1Char('&'));
      QVERIFY2(label->fontMetrics().horizontalAdvance(shown) <= label->width(), name);
    }
    for (auto* button : f_.form->findChildren<QPushButton*>()) {
      const QString shown = QString(button->text()).remove(QLatin1Char('&'));
      // Buttons must leave at least 8 px of their width free around the caption.
      QVERIFY2(button->fontMetrics().horizontalAdvance(shown) <= button->width() - 8, qPrintable(button->objectName()));
    }
  }

  void fixedPitchFaceForRegistersAndJournal() {
    // QFontInfo reports the font actually matched, not only the one requested.
    for (QWidget* w : {static_cast<QWidget*>(f_.X()), static_cast<QWidget*>(f_.Y()), static_cast<QWidget*>(f_.Memo())})
      QVERIFY2(QFontInfo(w->font()).fixedPitch(), qPrintable(w->objectName()));
  }

  void angleSelectorOffersRadiansThenDegrees() {
    auto options = f_.Find("RadDeg")->findChildren<QRadioButton*>();
    QCOMPARE(options.size(), 2);
    // The options are sorted by x so that the check does not depend on findChildren's order.
    std::sort(options.begin(), options.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
    QCOMPARE(options[0]->text(), QStringLiteral("Radiany"));
    QCOMPARE(options[1]->text(), QStringLiteral("Stopnie"));
    QCOMPARE(options[0]->y(), options[1]->y());  // two columns
    // Radians start checked and give index 0. Clicking the second option gives 1.
    QVERIFY(options[0]->isChecked());
    QCOMPARE(f_.form->AngleMeasureIndex(), 0);
    options[1]->click();
    QCOMPARE(f_.form->AngleMeasureIndex(), 1);
  }

  void memoWrapsAndShowsBothScrollBars() {
    QPlainTextEdit* memo = f_.Memo();
    QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QVERIFY(!memo->isReadOnly());
    memo->setFocus();
    QTest::keyClicks(memo, QStringLiteral("ab"));
    // Return inserts a line break in the memo.
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, QStringLiteral("c"));
    QCOMPARE(memo->toPlainText(), QStringLiteral("ab\nc"));
  }

  void registerFieldsSetNoLengthLimit() {
    // 40000 characters exceed QLineEdit's default maxLength of 32767. The text survives whole only
    // if each field's limit was raised.
    const QString longText(40000, QLatin1Char('7'));
    for (const char* name : {"X_Panel", "Y_Panel"}) {
      auto* field = f_.form->findChild<QLineEdit*>(QLatin1String(name));
      QVERIFY(field);
      field->setText(longText);
      QCOMPARE(field->text().size(), longText.size());
    }
  }

  void hints_data() {
    QTest::addColumn<QString>("hint");
    const auto row = [](const char* name, const char* hint) { QTest::newRow(name) << QString::fromUtf8(hint); };
    row("Memo", "Pamięć - działa jak edytor tekstu!");
    row("RadDeg", "Wybór miary kątów");
    // These controls must have an empty tooltip.
    for (const char* silent : {"Label1", "Label2", "Label3", "Bevel1", "Bevel2", "X_Panel", "Y_Panel"}) row(silent, "");
  }

  void hints() {
    QFETCH(QString, hint);
    QWidget* w = f_.Find(QTest::currentDataTag());
    QVERIFY(w != nullptr);
    QCOMPARE(w->toolTip(), hint);
  }

  // Hints come after 500 ms of rest and stay 2500 ms.
  void hintTiming() {
    for (QWidget* w : f_.form->findChildren<QWidget*>()) {
      if (w->toolTip().isEmpty()) continue;
      // Every widget that has a hint keeps it for 2500 ms.
      QVERIFY2(w->toolTipDuration() == 2500, qPrintable(w->objectName()));
    }
    // The delay before a hint appears comes from the application style, so the calculator style is
    // installed first.
    UseCalculatorStyle();
    QCOMPARE(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 500);
    const auto* style = qobject_cast<QProxyStyle*>(QApplication::style());
    QVERIFY(style != nullptr);
    // The name is lowercased, so the comparison ignores the case of the base style's name.
    QCOMPARE(style->baseStyle()->name().toLower(), QStringLiteral("windows"));
  }

  void tabOrderWrapsBothWays() {
    // The list ends with X_Panel again, so 23 Tabs must go once round the order and come back to
    // the start.
    const QStringList order = {"X_Panel",   "Y_Panel",   "Sinus_Btn", "Cosinus_Btn", "Tangens_Btn", "ArcTan_Btn",
                               "Log_Btn",   "Exp_Btn",   "Sqrt_Btn",  "Sqr_Btn",     "Recip_Btn",   "Power_Btn",
                               "Atan2_Btn", "Dziel_Btn", "Mnoz_Btn",  "Odejmij_Btn", "Dodaj_Btn",   "Memo",
                               "Button_X",  "Button_Y",  "Pi_Btn",    "Mem_Btn",     "RadDeg",      "X_Panel"};
    // Focus must be on X_Panel right after the window opens.
    QCOMPARE(FormFixture::FocusedName(), order.front());
    QStringList forward{FormFixture::FocusedName()};
    for (int i = 1; i < order.size(); ++i) {
      QTest::keyClick(FormFixture::Focused(), Qt::Key_Tab);
      forward << FormFixture::FocusedName();
    }
    QCOMPARE(forward, order);
    QStringList backward{FormFixture::FocusedName()};
    for (int i = 1; i < order.size(); ++i) {
      QTest::keyClick(FormFixture::Focused(), Qt::Key_Backtab, Qt::ShiftModifier);
      backward << FormFixture::FocusedName();
    }
    // The backward walk is reversed so that it can be compared with the same list.
    std::reverse(backward.begin(), backward.end());
    QCOMPARE(backward, order);
  }

  // Only the selected option of the angle selector is a tab stop.
  void tabReachesTheSelectedDegreesOption() {
    auto options = f_.Find("RadDeg")->findChildren<QRadioButton*>();
    // The degrees option is found by caption. Once it is clicked, it becomes the selector's only
    // tab stop.
    QRadioButton* degrees = options[0]->text() == QStringLiteral("Stopnie") ? options[0] : options[1];
    degrees->click();
    f_.Find("Mem_Btn")->setFocus();
    // From Mem_Btn, Tab reaches the checked option, and the next Tab wraps round to X.
    QTest::keyClick(FormFixture::Focused(), Qt::Key_Tab);
    QCOMPARE(FormFixture::Focused(), degrees);
    QTest::keyClick(FormFixture::Focused(), Qt::Key_Tab);
    QCOMPARE(FormFixture::Focused(), f_.X());
  }

  void buttonPictures_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("side");  // 0 left of the caption, 1 right
    QTest::newRow("Sqrt_Btn") << QSize(12, 22) << 0;
    QTest::newRow("Sqr_Btn") << QSize(8, 26) << 1;
    QTest::newRow("Recip_Btn") << QSize(10, 24) << 0;
    QTest::newRow("Power_Btn") << QSize(8, 26) << 1;
    QTest::newRow("Mnoz_Btn") << QSize(21, 21) << 0;
    QTest::newRow("Dziel_Btn") << QSize(21, 21) << 0;
    QTest::newRow("Dodaj_Btn") << QSize(21, 21) << 0;
    QTest::newRow("Odejmij_Btn") << QSize(21, 21) << 0;
  }

  void buttonPictures() {
    QFETCH(QSize, size);
    QFETCH(int, side);
    auto* button = f_.Find<BitmapButton>(QTest::currentDataTag());
    QVERIFY(button != nullptr);
    const QImage& picture = button->Picture();
    QCOMPARE(picture.size(), size);
    QCOMPARE(static_cast<int>(button->Side()), side);
    int black = 0;
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) {
        const QColor c = picture.pixelColor(x, y);
        // Each pixel must be fully transparent or opaque black. At least one must be black, and
        // the bottom-left corner must be clear.
        QVERIFY2(c.alpha() == 0 || c == QColor(Qt::black), "only black strokes on a transparent ground");
        black += c.alpha() != 0;
      }
    }
    QVERIFY(black > 0);
    QCOMPARE(picture.pixelColor(0, picture.height() - 1).alpha(), 0);
  }

  // What each picture must read as, checked at a few telling pixels (row, column).
  void picturesReadAsTheirSigns() {
    // Takes (row, column) and passes them to pixelColor as (x, y). A pixel counts as drawn when it
    // is not fully transparent.
    const auto at = [this](const char* name, int row, int col) {
      return f_.Find<BitmapButton>(name)->Picture().pixelColor(col, row).alpha() != 0;
    };
    // For '+', the centre and the arm tips are drawn, while the corner and the pixel above the
    // vertical arm's tip at row 3 are not.
    QVERIFY(at("Dodaj_Btn", 10, 10) && at("Dodaj_Btn", 3, 10) && at("Dodaj_Btn", 10, 3));
    QVERIFY(!at("Dodaj_Btn", 3, 3) && !at("Dodaj_Btn", 2, 10));
    // The '-' bar spans row 10 from column 4 to column 16, and row 8 stays clear.
    QVERIFY(at("Odejmij_Btn", 10, 4) && at("Odejmij_Btn", 10, 16) && !at("Odejmij_Btn", 8, 10));
    // The '/' stroke runs from the lower left to the upper right, leaving the top-left corner
    // clear.
    QVERIFY(at("Dziel_Btn", 19, 1) && at("Dziel_Btn", 1, 18) && !at("Dziel_Btn", 1, 1));
    QVERIFY(at("Mnoz_Btn", 4, 10) && at("Mnoz_Btn", 16, 10) && at("Mnoz_Btn", 10, 10) && !at("Mnoz_Btn", 10, 4));
    // These points trace the root sign's outline; three pixels are enough to check it.
    QVERIFY(at("Sqrt_Btn", 8, 0) && at("Sqrt_Btn", 0, 11) && at("Sqrt_Btn", 21, 8));
    for (const char* raised : {"Sqr_Btn", "Power_Btn"}) {
      const QImage& p = f_.Find<BitmapButton>(raised)->Picture();
      // For both raised pictures, every row from 11 down is transparent, so the strokes stay in
      // the upper part.
      for (int y = 11; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x) QVERIFY2(p.pixelColor(x, y).alpha() == 0, raised);
    }
  }

  void programIconIsADrawnCalculator() {
    const QImage icon = DrawProgramIconImage();
    QCOMPARE(icon.size(), QSize(32, 32));
    QSet<QRgb> colours;
    // Collects the distinct colours of non-transparent pixels. There may be at most 16, and they
    // must include the three named ones.
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x)
        if (icon.pixelColor(x, y).alpha() != 0) colours.insert(icon.pixel(x, y));
    QVERIFY(colours.size() <= 16);
    QVERIFY(colours.contains(qRgb(192, 192, 192)));  // the case
    QVERIFY(colours.contains(qRgb(0, 0, 128)));      // the display
    QVERIFY(colours.contains(qRgb(0, 255, 0)));      // its digits
  }

  void programTitleLowersAllButTheFirstLetter() {
    // Any directory and ".exe" are dropped, and everything after the first letter is lowercased:
    // "/opt/vor/VORKULATOR" gives "Vorkulator".
    QCOMPARE(vor::desktop::ProgramTitleFromFileName(QStringLiteral("VORkulator")), QStringLiteral("Vorkulator"));
    QCOMPARE(vor::desktop::ProgramTitleFromFileName(QStringLiteral("VORkulator.exe")), QStringLiteral("Vorkulator"));
    QCOMPARE(vor::desktop::ProgramTitleFromFileName(QStringLiteral("/opt/vor/VORKULATOR")),
             QStringLiteral("Vorkulator"));
  }

 private:
  FormFixture f_;
};

QTEST_MAIN(KalkulatorFormLayoutTest)
#include "kalkulator_form_layout_test.moc"
