// The window's start state, the routing of every button and accelerator to the
// engine, the two modal boxes, and the register fields on a dark palette.
#include <QClipboard>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <memory>

#include "common/desktop/polish_translations.h"
#include "tests/calc_window/form_fixture.h"

using namespace vor::calc;
using vor::calc::testing::FormFixture;
using vor::calc::testing::ShownBox;

namespace {

// Each test compares these exactly against a field's Text colour: grey marks X at start and
// whichever register is not active, black marks the register the user selected.
const QColor kGrey(128, 128, 128);
const QColor kBlack(0, 0, 0);

// This reads the Text role of the field's palette rather than drawn pixels, so the checks follow
// the colour the form assigns, not the style's rendering.
QColor ShownColour(const QLineEdit* field) { return field->palette().color(QPalette::Text); }

// The contrast ratio of two colours as WCAG defines it: 1 (none) to 21.
double Contrast(const QColor& a, const QColor& b) {
  // Relative luminance: each channel in 0..1 is linearised (at or below 0.03928 divided by 12.92,
  // above raised to 2.4), then the three are weighted 0.2126, 0.7152 and 0.0722. White gives 1 and
  // black 0, so their ratio is (1 + 0.05) / (0 + 0.05) = 21.
  const auto luminance = [](const QColor& c) {
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
  };
  const double la = luminance(a);
  const double lb = luminance(b);
  // Lighter over darker, each plus 0.05, so the order of the arguments does not matter and the
  // result is never below 1.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Text a user can read: at least 3:1, what large or bold text needs.
bool Readable(const QLineEdit* field) {
  // Text is measured against Base, the ground the field is drawn on. Black text on the dark
  // palette's Base comes to about 1.25:1, well under the 3:1 asked here.
  return Contrast(field->palette().color(QPalette::Text), field->palette().color(QPalette::Base)) >= 3.0;
}

// The entry of a field's edit menu that does what the standard keys do ("Wklej\tCtrl+V").
QAction* MenuEntry(const QMenu& menu, QKeySequence::StandardKey keys) {
  // Each menu entry carries its shortcut after a tab, as in the example above. Matching on that
  // suffix finds the entry whatever language its label is in.
  const QString suffix = QLatin1Char('\t') + QKeySequence(keys).toString(QKeySequence::NativeText);
  for (QAction* entry : menu.actions()) {
    if (entry->text().endsWith(suffix)) return entry;
  }
  // No entry carries these keys; the caller turns this into a failed QVERIFY.
  return nullptr;
}

// A dark desktop palette (as Breeze Dark's) for the lifetime of the object.
class DarkPalette {
 public:
  // The current application palette is saved before it is replaced, and the destructor puts it
  // back. A check that fails inside the test therefore still leaves the following tests on the
  // original palette.
  DarkPalette() : saved_(QApplication::palette()) {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x31, 0x36, 0x3b));
    dark.setColor(QPalette::WindowText, QColor(0xfc, 0xfc, 0xfc));
    dark.setColor(QPalette::Base, QColor(0x1b, 0x1e, 0x20));
    dark.setColor(QPalette::Text, QColor(0xfc, 0xfc, 0xfc));
    dark.setColor(QPalette::Button, QColor(0x31, 0x36, 0x3b));
    dark.setColor(QPalette::ButtonText, QColor(0xfc, 0xfc, 0xfc));
    QApplication::setPalette(dark);
  }
  ~DarkPalette() { QApplication::setPalette(saved_); }

 private:
  QPalette saved_;
};

}  // namespace

// init opens a fresh form for every test, and cleanup closes it, so no register, journal or colour
// state carries from one test to the next.
class KalkulatorFormRoutingTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { FormFixture::PrepareApplication(); }
  void init() { QVERIFY(f_.Open()); }
  void cleanup() {
    // Any box shown but not claimed through Take() fails the test here, and its description is
    // printed. Tests that expect a box take it themselves, so every other test is also checked for
    // showing none.
    QVERIFY2(f_.dialogs.Unclaimed().empty(), qPrintable(vor::calc::testing::Describe(f_.dialogs.Take())));
    f_.Close();
  }

  // Start state: registers and journal empty, X active and focused, no numpad entry pending, and
  // angle option 0 chosen. X is nonetheless drawn grey, while Y keeps the palette's own text
  // colour.
  void startsWithXActiveAndFocusedButDrawnGrey() {
    QVERIFY(f_.X()->text().isEmpty());
    QVERIFY(f_.Y()->text().isEmpty());
    QVERIFY(f_.Memo()->toPlainText().isEmpty());
    QVERIFY(f_.form->ActiveIsX());
    QVERIFY(!f_.form->NumpadPending());
    QCOMPARE(FormFixture::Focused(), f_.X());
    QCOMPARE(ShownColour(f_.X()), kGrey);
    QCOMPARE(ShownColour(f_.Y()), QApplication::palette().color(QPalette::Text));
    QCOMPARE(f_.form->AngleMeasureIndex(), 0);
  }

  // Right after start an operation reads X, the empty register, as 0.
  void firstOperationWorksOnTheGreyX() {
    // The empty X is echoed as x=0 before the result, which carries twelve decimals and an arrow
    // to the register it was written to.
    QTest::mouseClick(f_.Find("Exp_Btn"), Qt::LeftButton);
    QCOMPARE(f_.Journal(), (QStringList{"x=0", "exp(x)=1.000000000000 --> x"}));
    QCOMPARE(f_.X()->text(), QStringLiteral("1.000000000000"));
    // Writing the result into X leaves its start grey as it was; only a selection turns it black.
    QCOMPARE(ShownColour(f_.X()), kGrey);
    QCOMPARE(FormFixture::Focused(), f_.Find("Exp_Btn"));  // the focus stays on the button
  }

  // Four ways of selecting a register: the two buttons and a click in each field. selectsX names
  // the register that must end up active.
  void firstSelectionSetsBothColours_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("selectsX");
    QTest::newRow("Button_Y") << "Button_Y" << false;
    QTest::newRow("Button_X") << "Button_X" << true;
    QTest::newRow("click in Y_Panel") << "Y_Panel" << false;
    QTest::newRow("click in X_Panel") << "X_Panel" << true;
  }

  void firstSelectionSetsBothColours() {
    QFETCH(QString, how);
    QFETCH(bool, selectsX);
    QWidget* control = f_.Find(how.toLatin1());
    // X already holds the focus from start, so the X rows check the selection without any change
    // of focus.
    if (!selectsX) f_.Memo()->setFocus();  // so that the field has to gain the focus
    QTest::mouseClick(control, Qt::LeftButton);
    QCOMPARE(f_.form->ActiveIsX(), selectsX);
    QLineEdit* active = selectsX ? f_.X() : f_.Y();
    QLineEdit* other = selectsX ? f_.Y() : f_.X();
    QCOMPARE(FormFixture::Focused(), active);
    // After a first selection neither field keeps its start colour: the active one turns black and
    // the other turns grey.
    QCOMPARE(ShownColour(active), kBlack);
    QCOMPARE(ShownColour(other), kGrey);
  }

  // X11 pastes with a middle click; in a register field that is a click too.
  void middleClickSelectsTheRegister() {
    QTest::mouseClick(f_.Y(), Qt::MiddleButton);
    QVERIFY(!f_.form->ActiveIsX());
    QCOMPARE(ShownColour(f_.Y()), kBlack);
    QTest::mouseClick(f_.X(), Qt::MiddleButton);
    QVERIFY(f_.form->ActiveIsX());
    QCOMPARE(ShownColour(f_.X()), kBlack);
    QCOMPARE(ShownColour(f_.Y()), kGrey);
    QTest::mouseClick(f_.Y(), Qt::RightButton);  // the edit menu's button selects nothing
    QVERIFY(f_.form->ActiveIsX());
  }

  // An entry of a register's edit menu that changes its text selects the
  // register, as typing and a middle-click paste do; one that only reads or
  // marks the text selects nothing. The next operation works on what is active.
  void editMenuChangeSelectsTheRegister_data() {
    // Each row gives an edit-menu entry by its standard keys, Y's text after the entry runs, and
    // the journal line the following Sqr adds. A line ending in y means Y was made active.
    QTest::addColumn<int>("keys");
    QTest::addColumn<QString>("y");
    QTest::addColumn<QString>("lastLine");
    QTest::newRow("Wklej") << int(QKeySequence::Paste) << "4"
                           << "sqr(y)=16.000000000000 --> y";
    // Cut removes the whole selected text, so Y is left empty and Sqr reads it as 0.
    QTest::newRow("Wytnij") << int(QKeySequence::Cut) << ""
                            << "sqr(y)=0.0 --> y";
    QTest::newRow("Kopiuj") << int(QKeySequence::Copy) << "12"
                            << "sqr(x)=9.000000000000 --> x";
    QTest::newRow("Zaznacz wszystko") << int(QKeySequence::SelectAll) << "12"
                                      << "sqr(x)=9.000000000000 --> x";
  }

  void editMenuChangeSelectsTheRegister() {
    QFETCH(int, keys);
    QFETCH(QString, y);
    QFETCH(QString, lastLine);
    // The clipboard is set to 4, so Paste has a known effect: Y's fully selected "12" becomes "4",
    // and Sqr gives 16.
    QApplication::clipboard()->setText(QStringLiteral("4"));
    f_.X()->setText(QStringLiteral("3"));
    f_.Y()->setText(QStringLiteral("12"));
    // Clicking X first makes X active and black. Any later change in Y's colour can then come only
    // from the menu entry.
    QTest::mouseClick(f_.X(), Qt::LeftButton);
    f_.Y()->setFocus();  // as the right button's press gives it
    f_.Y()->selectAll();
    // createStandardContextMenu hands the menu to the caller; the unique_ptr deletes it when the
    // test ends.
    const std::unique_ptr<QMenu> menu(f_.Y()->createStandardContextMenu());
    QAction* entry = MenuEntry(*menu, QKeySequence::StandardKey(keys));
    QVERIFY(entry != nullptr);
    // trigger() runs the entry's action without ever showing the menu.
    entry->trigger();
    QCOMPARE(f_.Y()->text(), y);
    // The expected register is read off the last character of the expected line, e.g. "--> y" for
    // Paste and Cut.
    const bool selectsY = lastLine.endsWith(QLatin1Char('y'));
    QCOMPARE(f_.form->ActiveIsX(), !selectsY);
    QCOMPARE(ShownColour(f_.Y()), selectsY ? kBlack : kGrey);
    QCOMPARE(ShownColour(f_.X()), selectsY ? kGrey : kBlack);
    // After Copy or Select All, X is still active, so Sqr squares X's 3 and gives 9.
    QTest::mouseClick(f_.Find("Sqr_Btn"), Qt::LeftButton);
    QCOMPARE(f_.Journal().last(), lastLine);
  }

  // The registers' fixed black and grey come with a white ground; a field
  // still in the palette's colours keeps the palette's ground.
  void registerFieldsStayReadableOnADarkPalette() {
    // The form that init opened is replaced by one built while the dark palette is set. dark is
    // destroyed when this function returns, before cleanup closes the form.
    const DarkPalette dark;
    f_.Close();
    QVERIFY(f_.Open());
    QVERIFY(Readable(f_.X()));
    QVERIFY(Readable(f_.Y()));
    // Y has never been selected, so it keeps the palette's light text, and Readable shows its
    // ground stayed dark enough to contrast with that text.
    QCOMPARE(ShownColour(f_.Y()), QApplication::palette().color(QPalette::Text));
    // Selecting each register in turn puts the fixed black and grey into both fields. Both must
    // still reach 3:1, which black on the dark Base alone would miss.
    for (const char* button : {"Button_Y", "Button_X"}) {
      QTest::mouseClick(f_.Find(button), Qt::LeftButton);
      QVERIFY2(Readable(f_.X()), button);
      QVERIFY2(Readable(f_.Y()), button);
    }
    // The journal is not a register, so it keeps the palette's ground unchanged.
    QCOMPARE(f_.Memo()->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
  }

  // The X and Y buttons give the field the focus with its whole text selected.
  void registerButtonSelectsTheWholeText() {
    f_.Y()->setText(QStringLiteral("12,5"));
    QTest::mouseClick(f_.Find("Button_Y"), Qt::LeftButton);
    QCOMPARE(f_.Y()->selectedText(), QStringLiteral("12,5"));
    // The typed 7 replaces the selection, which proves the whole "12,5" was selected and that Y
    // has the keyboard focus.
    QTest::keyClicks(f_.Y(), QStringLiteral("7"));
    QCOMPARE(f_.Y()->text(), QStringLiteral("7"));
  }

  // Each row names a button and the journal line it must add.
  void buttonsRunTheirOperations_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("resultLine");
    const auto row = [](const char* button, const char* line) {
      QTest::newRow(button) << QString::fromLatin1(button) << QString::fromLatin1(line);
    };
    // Y holds 6 and X, the active register, holds 2.
    row("Sinus_Btn", "sin(x)=0.909297426826 --> x");
    row("Cosinus_Btn", "cos(x)=-0.416146836547 --> x");
    row("Tangens_Btn", "tan(x)=-2.185039863262 --> x");
    row("ArcTan_Btn", "atan(x)=1.107148717794 --> x");
    row("Log_Btn", "ln(x)=0.693147180560 --> x");
    row("Exp_Btn", "exp(x)=7.389056098931 --> x");
    row("Sqrt_Btn", "sqrt(x)=1.414213562373 --> x");
    row("Sqr_Btn", "sqr(x)=4.000000000000 --> x");
    row("Recip_Btn", "(1/x)=0.500000000000 --> x");
    row("Power_Btn", "y^x=36.000000000000 --> x");
    row("Atan2_Btn", "artG(y/x)=1.249045772398 --> x");
    row("Dodaj_Btn", "y+x=8.000000000000 --> x");
    row("Odejmij_Btn", "y-x=4.000000000000 --> x");
    row("Mnoz_Btn", "y*x=12.000000000000 --> x");
    row("Dziel_Btn", "y/x=3.000000000000 --> x");
  }

  void buttonsRunTheirOperations() {
    QFETCH(QString, button);
    QFETCH(QString, resultLine);
    f_.Y()->setText(QStringLiteral("6"));
    f_.X()->setText(QStringLiteral("2"));
    QTest::mouseClick(f_.Find(button.toLatin1()), Qt::LeftButton);
    QCOMPARE(f_.Journal().last(), resultLine);
    // The text after the first '=' must be exactly what X now shows plus the arrow;
    // "y+x=8.000000000000 --> x" leaves "8.000000000000" in X.
    QCOMPARE(f_.X()->text() + QStringLiteral(" --> x"), resultLine.mid(resultLine.indexOf('=') + 1));
  }

  // Pi writes only into the active register, here Y. X stays empty and no journal line is written,
  // not even an echo.
  void piButtonWritesPiIntoTheActiveRegister() {
    QTest::mouseClick(f_.Find("Button_Y"), Qt::LeftButton);
    QTest::mouseClick(f_.Find("Pi_Btn"), Qt::LeftButton);
    QVERIFY2(f_.Y()->text().startsWith(QStringLiteral("3.14159265358979")), qPrintable(f_.Y()->text()));
    QVERIFY(f_.X()->text().isEmpty());
    QVERIFY(f_.Memo()->toPlainText().isEmpty());
  }

  // Mem moves the focus to the journal but leaves Y active and black.
  void memButtonOnlyMovesTheFocusToTheJournal() {
    QTest::mouseClick(f_.Find("Button_Y"), Qt::LeftButton);
    QTest::mouseClick(f_.Find("Mem_Btn"), Qt::LeftButton);
    QCOMPARE(FormFixture::Focused(), f_.Memo());
    QVERIFY(!f_.form->ActiveIsX());
    QCOMPARE(ShownColour(f_.Y()), kBlack);
    // An operation still works on Y and writes its lines into the journal.
    f_.Y()->setText(QStringLiteral("4"));
    QTest::mouseClick(f_.Find("Sqrt_Btn"), Qt::LeftButton);
    QCOMPARE(f_.Journal(), (QStringList{"y=4", "sqrt(y)=2.000000000000 --> y"}));
  }

  // Journal lines start a new line after text the user typed; a journal the
  // program began ends with a line break, one that the user's text ends does not.
  void journalLinesFollowTheUsersText() {
    f_.Memo()->setFocus();
    QTest::keyClicks(f_.Memo(), QStringLiteral("notatka"));
    f_.X()->setText(QStringLiteral("9"));
    QTest::mouseClick(f_.Find("Sqrt_Btn"), Qt::LeftButton);
    QCOMPARE(f_.Memo()->toPlainText(), QStringLiteral("notatka\nx=9\nsqrt(x)=3.000000000000 --> x"));
    f_.Memo()->clear();
    QTest::mouseClick(f_.Find("Sqrt_Btn"), Qt::LeftButton);
    // The second Sqrt reads X's earlier result as it is shown, so the echo repeats all twelve
    // decimals.
    QCOMPARE(f_.Memo()->toPlainText(), QStringLiteral("x=3.000000000000\nsqrt(x)=1.732050807569 --> x\n"));
  }

  // X holds 2 and Y holds 6 in every row, so the result lines match those of
  // buttonsRunTheirOperations.
  void accelerators_data() {
    QTest::addColumn<QString>("from");  // the control with the focus
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("resultLine");  // empty: the operation must not run

    const auto row = [](const char* tag, const char* from, Qt::Key key, Qt::KeyboardModifiers mods, const char* line) {
      QTest::newRow(tag) << QString::fromLatin1(from) << int(key) << int(mods) << QString::fromLatin1(line);
    };
    const Qt::KeyboardModifiers alt = Qt::AltModifier;
    const Qt::KeyboardModifiers altShift = Qt::AltModifier | Qt::ShiftModifier;
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    // Alt with a letter works from a field and from the memo, with or without Shift. A letter
    // alone, even with Shift, acts only while a button has the focus; in a field or the memo it is
    // typed. Ctrl with a letter runs nothing.
    row("Alt+S from X", "X_Panel", Qt::Key_S, alt, "sin(x)=0.909297426826 --> x");
    row("Alt+Shift+S from X", "X_Panel", Qt::Key_S, altShift, "sin(x)=0.909297426826 --> x");
    row("Alt+C from the memo", "Memo", Qt::Key_C, alt, "cos(x)=-0.416146836547 --> x");
    row("Alt+T", "X_Panel", Qt::Key_T, alt, "tan(x)=-2.185039863262 --> x");
    row("Alt+A", "X_Panel", Qt::Key_A, alt, "atan(x)=1.107148717794 --> x");
    row("Alt+L", "X_Panel", Qt::Key_L, alt, "ln(x)=0.693147180560 --> x");
    row("Alt+E", "X_Panel", Qt::Key_E, alt, "exp(x)=7.389056098931 --> x");
    row("Alt+Z", "X_Panel", Qt::Key_Z, alt, "sqrt(x)=1.414213562373 --> x");
    row("Alt+D", "X_Panel", Qt::Key_D, alt, "sqr(x)=4.000000000000 --> x");
    row("Alt+V", "X_Panel", Qt::Key_V, alt, "(1/x)=0.500000000000 --> x");
    row("Alt+W", "X_Panel", Qt::Key_W, alt, "y^x=36.000000000000 --> x");
    row("Alt+G", "X_Panel", Qt::Key_G, alt, "artG(y/x)=1.249045772398 --> x");
    row("C alone on Sin", "Sinus_Btn", Qt::Key_C, none, "cos(x)=-0.416146836547 --> x");
    row("shift+v alone on a button", "Dodaj_Btn", Qt::Key_V, Qt::ShiftModifier, "(1/x)=0.500000000000 --> x");
    row("S alone in a field types", "X_Panel", Qt::Key_S, none, "");
    row("S alone in the memo types", "Memo", Qt::Key_S, none, "");
    row("Ctrl+S is no accelerator", "Sinus_Btn", Qt::Key_S, Qt::ControlModifier, "");
  }

  void accelerators() {
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, resultLine);
    f_.Y()->setText(QStringLiteral("6"));
    f_.X()->setText(QStringLiteral("2"));
    f_.Find(from.toLatin1())->setFocus();
    // The key goes to whatever actually holds the focus after setFocus, so each row tests the
    // routing from that control.
    QTest::keyClick(FormFixture::Focused(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    if (resultLine.isEmpty()) {
      // Letting queued events run first means a late operation would still show up. Echo lines
      // such as "x=2" contain '=' as well, so even the operand echo must be missing.
      QTest::qWait(0);
      QVERIFY2(f_.Memo()->toPlainText().count(QLatin1Char('=')) == 0, qPrintable(f_.Memo()->toPlainText()));
      return;
    }
    // The check polls, so an operation started later in the event loop still counts.
    QTRY_VERIFY(!f_.Journal().isEmpty());
    QCOMPARE(f_.Journal().last(), resultLine);
  }

  // Alt+M moves the focus to the memo but keeps Y active. Alt+X then activates X, and Alt+P writes
  // π into it.
  void registerAndMemoryAccelerators() {
    f_.Memo()->setFocus();
    QTest::keyClick(f_.Memo(), Qt::Key_Y, Qt::AltModifier);
    QTRY_COMPARE(FormFixture::Focused(), f_.Y());
    QVERIFY(!f_.form->ActiveIsX());
    QTest::keyClick(f_.Y(), Qt::Key_M, Qt::AltModifier);
    QTRY_COMPARE(FormFixture::Focused(), f_.Memo());
    QVERIFY(!f_.form->ActiveIsX());
    QTest::keyClick(f_.Memo(), Qt::Key_X, Qt::AltModifier);
    QTRY_COMPARE(FormFixture::Focused(), f_.X());
    QVERIFY(f_.form->ActiveIsX());
    QTest::keyClick(f_.X(), Qt::Key_P, Qt::AltModifier);
    QTRY_VERIFY(f_.X()->text().startsWith(QStringLiteral("3.14159")));
  }

  void kMovesTheFocusToTheSelectedAngleOption() {
    const auto options = f_.Find("RadDeg")->findChildren<QRadioButton*>();
    // The degree option is picked by its caption, so the test does not depend on the order
    // findChildren returns.
    QRadioButton* degrees = options[0]->text() == QStringLiteral("Stopnie") ? options[0] : options[1];
    degrees->click();
    f_.X()->setFocus();
    QTest::keyClick(f_.X(), Qt::Key_K, Qt::AltModifier);
    QTRY_COMPARE(FormFixture::Focused(), degrees);
    // The letter alone acts too while a button has the focus.
    f_.Find("Sinus_Btn")->setFocus();
    QTest::keyClick(FormFixture::Focused(), Qt::Key_K);
    QTRY_COMPARE(FormFixture::Focused(), degrees);
    // The click on the degree option changed the chosen index from its start value of 0 to 1.
    QCOMPARE(f_.form->AngleMeasureIndex(), 1);
  }

  void enterPressesTheFocusedButtonAgain() {
    f_.X()->setText(QStringLiteral("16"));
    QTest::mouseClick(f_.Find("Sqrt_Btn"), Qt::LeftButton);
    // The first click takes the square root of 16 and leaves the focus on the button. Return
    // presses it again, giving the square root of 4.
    QTest::keyClick(FormFixture::Focused(), Qt::Key_Return);
    QCOMPARE(f_.X()->text(), QStringLiteral("2.000000000000"));
  }

  void refusalBoxShowsTheMessageAndMarksTheRegister() {
    // Text with two commas is refused before anything is echoed: a warning box appears, " Błąd" is
    // appended to the register, and the journal stays empty.
    f_.X()->setText(QStringLiteral("1,5,3"));
    QTest::mouseClick(f_.Find("Sinus_Btn"), Qt::LeftButton);
    const std::vector<ShownBox> seen = f_.dialogs.Take();
    QCOMPARE(seen.size(), std::size_t{1});
    QCOMPARE(seen[0].icon, QMessageBox::Warning);
    QCOMPARE(seen[0].caption, QStringLiteral(" Błąd!"));
    QCOMPARE(seen[0].text, QStringLiteral("Dana nie jest liczbą"));
    QCOMPARE(f_.X()->text(), QStringLiteral("1,5,3 Błąd"));
    QVERIFY(f_.Memo()->toPlainText().isEmpty());
  }

  void refusedOperationKeepsTheOperandLines() {
    f_.Y()->setText(QStringLiteral("-8"));
    f_.X()->setText(QStringLiteral("0.5"));
    QTest::mouseClick(f_.Find("Power_Btn"), Qt::LeftButton);
    const std::vector<ShownBox> seen = f_.dialogs.Take();
    QCOMPARE(seen.size(), std::size_t{1});
    QCOMPARE(seen[0].text, QStringLiteral("Liczba podnoszona do potęgi jest ujemna"));
    // Both operands were read and echoed before the refusal, so their lines stay, but no result
    // line follows.
    QCOMPARE(f_.Journal(), (QStringList{"y=-8", "x=0.5"}));
  }

  // An arithmetic fault ends the operation in a stop box; the program goes on.
  // The box itself adds the caption and the full stop (calc_dialogs_test).
  void faultBoxShowsTheFault() {
    f_.X()->setText(QStringLiteral("1e4933"));
    QTest::mouseClick(f_.Find("Sinus_Btn"), Qt::LeftButton);
    const std::vector<ShownBox> seen = f_.dialogs.Take();
    QCOMPARE(seen.size(), std::size_t{1});
    QCOMPARE(seen[0].icon, QMessageBox::Critical);
    QCOMPARE(seen[0].text, QStringLiteral("Floating point overflow"));
    // The fault leaves X's text as it was and writes nothing to the journal. The cosine that
    // follows shows operations still run after the box.
    QCOMPARE(f_.X()->text(), QStringLiteral("1e4933"));
    QVERIFY(f_.Memo()->toPlainText().isEmpty());

    f_.X()->setText(QStringLiteral("0"));
    QTest::mouseClick(f_.Find("Cosinus_Btn"), Qt::LeftButton);
    QCOMPARE(f_.Journal(), (QStringList{"x=0", "cos(x)=1.000000000000 --> x"}));
  }

  void qtTextsArePolish() {
    // The test is skipped, not failed, where the translations are missing. Both lookups check that
    // Qt's own edit-menu texts come out in Polish.
    if (!vor::desktop::InstallPolishQtTranslations(*qApp)) QSKIP("Qt's Polish translations are not installed");
    QCOMPARE(QCoreApplication::translate("QWidgetTextControl", "&Undo"), QStringLiteral("&Cofnij"));
    QCOMPARE(QCoreApplication::translate("QLineEdit", "&Paste"), QStringLiteral("&Wklej"));
  }

 private:
  FormFixture f_;
};

QTEST_MAIN(KalkulatorFormRoutingTest)
#include "kalkulator_form_routing_test.moc"
