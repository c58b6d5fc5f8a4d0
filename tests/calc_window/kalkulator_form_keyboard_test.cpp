// The keyboard rules on real Qt key events, whichever control has the focus:
// the keypad's operators and decimal key, the main keyboard's characters,
// auto-repeat, Tab, Escape, a keypad operation that opens a box, Alt and AltGr,
// the angle selector's arrows and Ctrl+S.
#include <QRadioButton>
#include <QtTest>

#include "tests/calc_window/form_fixture.h"

using namespace vor::calc;
using vor::calc::testing::FormFixture;
using vor::calc::testing::ShownBox;

namespace {

// Keypad keys are told apart from their main-keyboard twins only by this modifier; every keypad
// event in this file carries it.
constexpr Qt::KeyboardModifiers kKeypad = Qt::KeypadModifier;

// Builds the key event by hand, because QTest's key helpers cannot set the event's text,
// auto-repeat flag or native scan code. sendEvent delivers it synchronously to the target, so the
// form's state can be checked on the very next line. The native virtual key and native modifiers
// stay 0.
void Send(QWidget* target, QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers mods, const QString& text,
          bool autoRepeat = false, quint32 scanCode = 0) {
  QKeyEvent event(type, key, mods, scanCode, 0, 0, text, autoRepeat);
  QApplication::sendEvent(target, &event);
}

}  // namespace

class KalkulatorFormKeyboardTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { FormFixture::PrepareApplication(); }
  // Every row starts from Y=6 and X=2. The keypad operators therefore give 6*2=12, 6+2=8, 6-2=4
  // and 6/2=3, each written to X with twelve decimals.
  void init() {
    QVERIFY(f_.Open());
    f_.Y()->setText(QStringLiteral("6"));
    f_.X()->setText(QStringLiteral("2"));
  }
  void cleanup() {
    // A test that opened a box must claim it through f_.dialogs.Take(). Any box left unclaimed
    // fails the row, and the message lists what was shown.
    QVERIFY2(f_.dialogs.Unclaimed().empty(), qPrintable(vor::calc::testing::Describe(f_.dialogs.Take())));
    f_.Close();
  }

  void keypadOperatorRunsItsOperationAndTypesNothing_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("result");
    // The data tag doubles as the operator, and the expected result follows from init's Y=6, X=2.
    QTest::newRow("*") << int(Qt::Key_Asterisk) << "12.000000000000";
    QTest::newRow("+") << int(Qt::Key_Plus) << "8.000000000000";
    QTest::newRow("-") << int(Qt::Key_Minus) << "4.000000000000";
    QTest::newRow("/") << int(Qt::Key_Slash) << "3.000000000000";
  }

  void keypadOperatorRunsItsOperationAndTypesNothing() {
    QFETCH(int, key);
    QFETCH(QString, result);
    // keyClick sends both press and release. The release must clear the pending flag checked at
    // the end.
    QTest::keyClick(f_.X(), Qt::Key(key), kKeypad);
    QCOMPARE(f_.X()->text(), result);
    // Three journal lines, "y=6", "x=2" and the operation's own line. The memo test below shows
    // the same three.
    QCOMPARE(f_.Journal().size(), 3);
    // After a full press and release, no keypad operator is left marked as held.
    QVERIFY(!f_.form->NumpadPending());
  }

  // The consumed key-down never reaches Y_PanelKeyDown, so Y is not selected.
  void keypadPlusAfterTabIntoYStillWritesIntoX() {
    // The mouse click makes X the active register before focus moves, so the test can show that
    // Tab alone does not change it.
    QTest::mouseClick(f_.X(), Qt::LeftButton);
    QTest::keyClick(f_.X(), Qt::Key_Tab);
    QCOMPARE(FormFixture::Focused(), f_.Y());
    // Keypad '+' in Y still computes y+x into X: 6+2 gives 8. Y keeps its typed "6".
    QTest::keyClick(f_.Y(), Qt::Key_Plus, kKeypad);
    QVERIFY(f_.form->ActiveIsX());
    QCOMPARE(f_.X()->text(), QStringLiteral("8.000000000000"));
    QCOMPARE(f_.Y()->text(), QStringLiteral("6"));
    QCOMPARE(f_.Journal().last(), QStringLiteral("y+x=8.000000000000 --> x"));
  }

  void inTheMemoKeypadOperatesAndMainKeyboardTypes() {
    f_.Memo()->setFocus();
    // Keypad '-' in the memo runs y-x and appends the three journal lines, ending with a newline.
    QTest::keyClick(f_.Memo(), Qt::Key_Minus, kKeypad);
    QCOMPARE(f_.Memo()->toPlainText(), QStringLiteral("y=6\nx=2\ny-x=4.000000000000 --> x\n"));
    // The same keys from the main keyboard are typed into the memo as plain characters, straight
    // after the last newline.
    QTest::keyClick(f_.Memo(), Qt::Key_Minus);
    QTest::keyClick(f_.Memo(), Qt::Key_Asterisk);
    QCOMPARE(f_.Memo()->toPlainText(), QStringLiteral("y=6\nx=2\ny-x=4.000000000000 --> x\n-*"));
  }

  void keypadDecimalTypesAPointWhateverTheLayoutGives_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("layoutText");
    // The layout's text for the keypad decimal key may be ',' or '.'. Both must come out as '.' in
    // the field.
    QTest::newRow("X_Panel, layout ','") << "X_Panel" << int(Qt::Key_Comma) << ",";
    QTest::newRow("X_Panel, layout '.'") << "X_Panel" << int(Qt::Key_Period) << ".";
    QTest::newRow("Memo, layout ','") << "Memo" << int(Qt::Key_Comma) << ",";
  }

  void keypadDecimalTypesAPointWhateverTheLayoutGives() {
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(QString, layoutText);
    // Find takes the control's object name. Only a QLineEdit is cleared, since the memo starts
    // empty.
    auto* target = f_.Find(control.toLatin1());
    target->setFocus();
    if (auto* field = qobject_cast<QLineEdit*>(target)) field->clear();
    QTest::keyClicks(target, QStringLiteral("2"));
    // Press and release are sent separately with the layout's own text, which QTest::keyClick
    // cannot supply.
    Send(target, QEvent::KeyPress, Qt::Key(key), kKeypad, layoutText);
    Send(target, QEvent::KeyRelease, Qt::Key(key), kKeypad, layoutText);
    QTest::keyClicks(target, QStringLiteral("5,"));  // the main keyboard's comma stays a comma
    const QString typed = control == QStringLiteral("Memo") ? f_.Memo()->toPlainText() : f_.X()->text();
    // "2", then the keypad decimal as '.', then "5" and the main keyboard's ',' gives "2.5,". Only
    // the keypad key is rewritten.
    QCOMPARE(typed, QStringLiteral("2.5,"));
    QVERIFY(!f_.form->NumpadPending());
  }

  void mainKeyboardOperatorsAreTypedAsText() {
    f_.X()->setFocus();
    f_.X()->clear();
    // Operators and the comma from the main keyboard go into X unchanged and run nothing. The memo
    // stays empty because no operation line was written.
    QTest::keyClicks(f_.X(), QStringLiteral("-1,5e+3*2/4"));
    QCOMPARE(f_.X()->text(), QStringLiteral("-1,5e+3*2/4"));
    QVERIFY(f_.Memo()->toPlainText().isEmpty());
  }

  // Qt reports a held key as release-press pairs marked auto-repeat.
  void heldKeypadKeyRepeatsTheOperationUntilItsRelease() {
    // Starting from Y=1 and X=0, each y+x run adds 1 to X, so the number of runs can be read off
    // X.
    f_.Y()->setText(QStringLiteral("1"));
    f_.X()->setText(QStringLiteral("0"));
    f_.X()->setFocus();
    const QString plus = QStringLiteral("+");
    // The first press runs 1+0, giving 1.
    Send(f_.X(), QEvent::KeyPress, Qt::Key_Plus, kKeypad, plus);
    for (int repeat = 0; repeat < 2; ++repeat) {
      // An auto-repeat release must not clear the held flag, or the repeat press that follows
      // would be taken as a new key.
      Send(f_.X(), QEvent::KeyRelease, Qt::Key_Plus, kKeypad, plus, true);
      QVERIFY(f_.form->NumpadPending());
      Send(f_.X(), QEvent::KeyPress, Qt::Key_Plus, kKeypad, plus, true);
    }
    // One first press and two repeat presses make three runs: 1, 2, 3. The journal holds three
    // "y+x=" lines.
    QCOMPARE(f_.X()->text(), QStringLiteral("3.000000000000"));
    QCOMPARE(f_.Journal().filter(QStringLiteral("y+x=")).size(), 3);
    QVERIFY(f_.form->NumpadPending());
    // Only the final release, which is not auto-repeat, clears the flag.
    Send(f_.X(), QEvent::KeyRelease, Qt::Key_Plus, kKeypad, plus);
    QVERIFY(!f_.form->NumpadPending());
  }

  void whileAKeypadOperatorIsHeldMainOperatorsAreSwallowedAndACommaBecomesAPoint() {
    f_.X()->setFocus();
    // Only the press is sent, so the '*' stays held while the main-keyboard keys below arrive. 6*2
    // gives 12.
    Send(f_.X(), QEvent::KeyPress, Qt::Key_Asterisk, kKeypad, QStringLiteral("*"));
    QCOMPARE(f_.X()->text(), QStringLiteral("12.000000000000"));
    // The cursor goes to the end without selecting, so the typed characters append to
    // "12.000000000000".
    f_.X()->end(false);
    // Main '+' is swallowed while the keypad '*' is held, and main ',' is typed as '.'.
    QTest::keyClick(f_.X(), Qt::Key_Plus);
    QTest::keyClick(f_.X(), Qt::Key_Comma);
    QTest::keyClick(f_.X(), Qt::Key_Minus);  // the point cleared the flag
    Send(f_.X(), QEvent::KeyRelease, Qt::Key_Asterisk, kKeypad, QStringLiteral("*"));
    // Only ".-" was added: the '+' was lost, the comma became a point, and the minus was typed
    // after the point had cleared the flag.
    QCOMPARE(f_.X()->text(), QStringLiteral("12.000000000000.-"));
  }

  // On X11 Shift can change a release's key (Shift+8: "*" pressed, "8" released);
  // the scan code still pairs the release with its keypad press.
  void releaseIsPairedWithItsPressByScanCode() {
    f_.X()->setFocus();
    // The press and release below share scan code 63 while their keys and modifiers differ. Only
    // the scan code links them.
    Send(f_.X(), QEvent::KeyPress, Qt::Key_Asterisk, kKeypad, QStringLiteral("*"), false, 63);
    QVERIFY(f_.form->NumpadPending());
    // Shift and Key_8 on the release must still clear the pending flag set by the keypad '*'
    // press.
    Send(f_.X(), QEvent::KeyRelease, Qt::Key_8, Qt::ShiftModifier, QStringLiteral("8"), false, 63);
    QVERIFY(!f_.form->NumpadPending());
  }

  // The release of a keypad key that opened a box goes to the box, so the window
  // never sees it. The flag is cleared when the box closes, so the next operator
  // typed is not swallowed.
  void keypadOperationWithABoxLosesNoLaterKeystroke_data() {
    QTest::addColumn<QString>("xText");
    QTest::addColumn<int>("icon");
    // Each row expects one box with the given icon when keypad '/' runs y/x with X set to the
    // row's text.
    QTest::newRow("refusal") << "0" << int(QMessageBox::Warning);
    QTest::newRow("fault") << "1e4933" << int(QMessageBox::Critical);
  }

  void keypadOperationWithABoxLosesNoLaterKeystroke() {
    QFETCH(QString, xText);
    QFETCH(int, icon);
    f_.X()->setText(xText);
    f_.X()->setFocus();
    // keyPress without a release, as the window sees it when the release goes to the box.
    QTest::keyPress(f_.X(), Qt::Key_Slash, kKeypad);
    // Take() claims the box, so cleanup does not fail the row. Exactly one box must have been
    // shown.
    const std::vector<ShownBox> seen = f_.dialogs.Take();
    QCOMPARE(seen.size(), std::size_t{1});
    QCOMPARE(int(seen[0].icon), icon);
    // The flag is already clear, even though no release reached the window.
    QVERIFY(!f_.form->NumpadPending());
    f_.X()->clear();
    // The main '*' and ',' are typed as text. Neither is swallowed or turned into a point, which
    // shows no keypad key is still treated as held.
    QTest::keyClicks(f_.X(), QStringLiteral("2*3,5"));
    QCOMPARE(f_.X()->text(), QStringLiteral("2*3,5"));
  }

  void escapeClosesTheWindowFromAnyControl_data() {
    QTest::addColumn<QString>("control");
    // The data tag is the control's object name.
    for (const char* name : {"X_Panel", "Memo", "Sinus_Btn", "RadDeg"}) QTest::newRow(name) << name;
  }

  void escapeClosesTheWindowFromAnyControl() {
    QFETCH(QString, control);
    QWidget* target = f_.Find(control.toLatin1());
    // For the angle selector group box, focus goes to its first radio button, since the group
    // itself is not the control that takes key presses.
    if (auto* options = target->findChild<QRadioButton*>()) target = options;
    target->setFocus();
    // The memo gets text first, so the window must close with a non-empty journal as well.
    QTest::keyClicks(f_.Memo(), QStringLiteral("notatka"));
    QTest::keyClick(target, Qt::Key_Escape);
    // Escape hides the form whichever control had focus.
    QVERIFY(!f_.form->isVisible());
  }

  // Plain Tab only moves along the tab order; Ctrl+Tab reaches the Tab rule.
  void ctrlTabAimsAtY_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("focusAfter");
    QTest::addColumn<bool>("activeIsX");
    // From X, Ctrl+Tab ends with focus and the active register back on X.
    QTest::newRow("from X_Panel: SelectX takes it back") << "X_Panel"
                                                         << "X_Panel" << true;
    QTest::newRow("from Y_Panel: Y is selected") << "Y_Panel"
                                                 << "Y_Panel" << false;
    // From a button or the memo, focus lands on Y but the active register stays X.
    QTest::newRow("from a button: Y not selected") << "Sinus_Btn"
                                                   << "Y_Panel" << true;
    QTest::newRow("from the memo") << "Memo"
                                   << "Y_Panel" << true;
  }

  void ctrlTabAimsAtY() {
    QFETCH(QString, from);
    QFETCH(QString, focusAfter);
    QFETCH(bool, activeIsX);
    f_.Find(from.toLatin1())->setFocus();
    // Ctrl+Tab is sent to whichever widget holds focus, so it passes through that control's own
    // key handling.
    QTest::keyClick(FormFixture::Focused(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(FormFixture::FocusedName(), focusAfter);
    QCOMPARE(f_.form->ActiveIsX(), activeIsX);
  }

  // Alt+Tab and Ctrl+Alt+Tab switch windows; where no window manager takes them
  // they reach the window, and there they type nothing, move no focus and
  // select no register.
  void altTabDoesNothingHere_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // Modifier sets are kept as ints to fit the data table and are rebuilt as flags in the test.
    const int alt = Qt::AltModifier;
    const int ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
    const int altShift = Qt::AltModifier | Qt::ShiftModifier;
    for (const char* control : {"Memo", "X_Panel", "Y_Panel", "Sinus_Btn"}) {
      const QByteArray at = QByteArray(" in ") + control;
      QTest::newRow("Alt+Tab" + at) << control << int(Qt::Key_Tab) << alt;
      QTest::newRow("Ctrl+Alt+Tab" + at) << control << int(Qt::Key_Tab) << ctrlAlt;
      // Shift with Tab arrives as Key_Backtab, as Qt reports it.
      QTest::newRow("Alt+Shift+Tab" + at) << control << int(Qt::Key_Backtab) << altShift;
    }
  }

  void altTabDoesNothingHere() {
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QWidget* target = f_.Find(control.toLatin1());
    target->setFocus();
    QTest::keyClicks(f_.Memo(), QStringLiteral("notatka"));
    // Focus is set again after typing into the memo, so the target holds it when the keys arrive.
    target->setFocus();
    const Qt::KeyboardModifiers mods(modifiers);
    // The event carries a tab character as its text, so a control that typed it would change the
    // compared texts.
    Send(target, QEvent::KeyPress, Qt::Key(key), mods, QStringLiteral("\t"));
    Send(target, QEvent::KeyRelease, Qt::Key(key), mods, QStringLiteral("\t"));
    // Focus must not move, the memo keeps exactly "notatka", X and Y keep init's "2" and "6", and
    // X stays the active register.
    QCOMPARE(FormFixture::Focused(), target);
    QCOMPARE(f_.Memo()->toPlainText(), QStringLiteral("notatka"));
    QCOMPARE(f_.X()->text(), QStringLiteral("2"));
    QCOMPARE(f_.Y()->text(), QStringLiteral("6"));
    QVERIFY(f_.form->ActiveIsX());
  }

  void anyKeyDownReachingAFieldSelectsItsRegister_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("selectsY");
    // Any key-down that Y's own handler receives selects Y, including a lone modifier or a
    // navigation key.
    QTest::newRow("Shift") << int(Qt::Key_Shift) << int(Qt::ShiftModifier) << true;
    QTest::newRow("Left") << int(Qt::Key_Left) << int(Qt::NoModifier) << true;
    QTest::newRow("Home") << int(Qt::Key_Home) << int(Qt::NoModifier) << true;
    QTest::newRow("keypad decimal") << int(Qt::Key_Period) << int(Qt::KeypadModifier) << true;
    // Keypad '*' is consumed before Y's handler, as in keypadPlusAfterTabIntoYStillWritesIntoX, so
    // X stays active. Plain Tab only moves focus.
    QTest::newRow("keypad *") << int(Qt::Key_Asterisk) << int(Qt::KeypadModifier) << false;
    QTest::newRow("plain Tab") << int(Qt::Key_Tab) << int(Qt::NoModifier) << false;
  }

  void anyKeyDownReachingAFieldSelectsItsRegister() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, selectsY);
    // The click makes X active first. A row passes only if the key itself moved the selection to
    // Y.
    QTest::mouseClick(f_.X(), Qt::LeftButton);
    f_.Y()->setFocus();
    // ActiveIsX must end as the opposite of selectsY.
    QTest::keyClick(f_.Y(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(f_.form->ActiveIsX(), !selectsY);
  }

  // Alt with a key that is no accelerator types nothing, in a register or the journal.
  void altWithAnotherKeyTypesNothing_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    const int alt = Qt::AltModifier;
    QTest::newRow("Alt+F in X") << "X_Panel" << int(Qt::Key_F) << alt << "f";
    QTest::newRow("Alt+Shift+R in Y") << "Y_Panel" << int(Qt::Key_R) << int(Qt::AltModifier | Qt::ShiftModifier) << "R";
    QTest::newRow("Alt+5 in X") << "X_Panel" << int(Qt::Key_5) << alt << "5";
    QTest::newRow("Alt+, in X") << "X_Panel" << int(Qt::Key_Comma) << alt << ",";
    QTest::newRow("Alt+- in X") << "X_Panel" << int(Qt::Key_Minus) << alt << "-";
    QTest::newRow("Alt+O in the memo") << "Memo" << int(Qt::Key_O) << alt << "o";
  }

  void altWithAnotherKeyTypesNothing() {
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QWidget* target = f_.Find(control.toLatin1());
    target->setFocus();
    // Reads whichever control is under test: a line edit's text, or the memo's text otherwise.
    const auto typed = [&] {
      if (auto* field = qobject_cast<QLineEdit*>(target)) return field->text();
      return f_.Memo()->toPlainText();
    };
    const QString before = typed();
    // The event's text is what the key would type without Alt, so a control that ignored Alt would
    // insert it.
    Send(target, QEvent::KeyPress, Qt::Key(key), Qt::KeyboardModifiers(modifiers), text);
    Send(target, QEvent::KeyRelease, Qt::Key(key), Qt::KeyboardModifiers(modifiers), text);
    QCOMPARE(typed(), before);
    // Operation lines, such as "y+x=…", contain '='. A memo without any '=' means no operation
    // ran.
    QVERIFY(f_.Memo()->toPlainText().count(QLatin1Char('=')) == 0);  // and no operation ran
  }

  // On X11 AltGr is the group switch, with or without Alt as the keymap has it;
  // it types the Polish letters as ever, accelerator letters included.
  void altGrTypesPolishLetters_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("modifiers");
    const int altGr = Qt::GroupSwitchModifier;
    const int altGrWithAlt = Qt::GroupSwitchModifier | Qt::AltModifier;
    QTest::newRow("AltGr in X") << "X_Panel" << altGr;
    QTest::newRow("AltGr reported with Alt, in X") << "X_Panel" << altGrWithAlt;
    QTest::newRow("AltGr in the memo") << "Memo" << altGr;
    QTest::newRow("AltGr reported with Alt, in the memo") << "Memo" << altGrWithAlt;
  }

  void altGrTypesPolishLetters() {
    QFETCH(QString, control);
    QFETCH(int, modifiers);
    QWidget* target = f_.Find(control.toLatin1());
    target->setFocus();
    // X is cleared so that only the two letters remain. The memo starts empty.
    if (auto* field = qobject_cast<QLineEdit*>(target)) field->clear();
    const Qt::KeyboardModifiers mods(modifiers);
    // AltGr+a gives ą and AltGr+s gives ś (Qt's key code is the capital's code point).
    for (const auto& [key, letter] : {std::pair{0x104, QStringLiteral("ą")}, std::pair{0x15A, QStringLiteral("ś")}}) {
      // The event carries the letter as text, with the AltGr modifiers of the row, with or without
      // Alt.
      Send(target, QEvent::KeyPress, Qt::Key(key), mods, letter);
      Send(target, QEvent::KeyRelease, Qt::Key(key), mods, letter);
    }
    const QString typed = target == f_.X() ? f_.X()->text() : f_.Memo()->toPlainText();
    // Both letters arrive in order, even where the modifiers include Alt.
    QCOMPARE(typed, QStringLiteral("ąś"));
  }

  // Like a radio group, every arrow key moves the selection to the other option.
  void everyArrowSwitchesTheAngleMeasure_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Left") << int(Qt::Key_Left) << int(Qt::NoModifier);
    QTest::newRow("Right") << int(Qt::Key_Right) << int(Qt::NoModifier);
    QTest::newRow("Up") << int(Qt::Key_Up) << int(Qt::NoModifier);
    QTest::newRow("Down") << int(Qt::Key_Down) << int(Qt::NoModifier);
    QTest::newRow("keypad Up") << int(Qt::Key_Up) << int(Qt::KeypadModifier);
  }

  void everyArrowSwitchesTheAngleMeasure() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    // Alt+K is the angle selector's accelerator ('&k' in its caption) and moves focus onto its
    // selected option.
    QTest::keyClick(f_.X(), Qt::Key_K, Qt::AltModifier);
    // Radians are index 0 at start. Two presses of the same arrow go to 1 and back to 0, showing
    // the arrow toggles rather than moving one way.
    for (const int expected : {1, 0}) {
      QTest::keyClick(FormFixture::Focused(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
      QCOMPARE(f_.form->AngleMeasureIndex(), expected);
      // Focus stays on the selector, and the focused option is the one just checked.
      QCOMPARE(FormFixture::FocusedName(), QStringLiteral("RadDeg"));
      QVERIFY(qobject_cast<QRadioButton*>(FormFixture::Focused())->isChecked());
    }
  }

  // Ctrl+S asks for the journal's file from every control; it is no accelerator
  // and types nothing.
  void ctrlSSavesTheJournalFromAnyControl_data() {
    QTest::addColumn<QString>("control");
    for (const char* name : {"X_Panel", "Memo", "Sinus_Btn", "RadDeg"}) QTest::newRow(name) << name;
  }

  void ctrlSSavesTheJournalFromAnyControl() {
    QFETCH(QString, control);
    QWidget* target = f_.Find(control.toLatin1());
    // For the angle selector group box, focus goes to its first radio button.
    if (auto* option = target->findChild<QRadioButton*>()) target = option;
    target->setFocus();
    QTest::keyClick(target, Qt::Key_S, Qt::ControlModifier);
    // Exactly one file suggestion was recorded. X keeps "2" and the memo stays empty, so the 'S'
    // was not typed and no operation ran.
    QCOMPARE(f_.dialogs.suggestions.size(), std::size_t{1});
    QCOMPARE(f_.X()->text(), QStringLiteral("2"));
    QVERIFY(f_.Memo()->toPlainText().isEmpty());
  }

  // A new user's first request: «2,5» typed into X, degrees, Sin.
  void typedOperandInDegreesGivesTheSineLines() {
    f_.X()->clear();
    // The typed comma is read as a decimal point: the journal records "x=2.5".
    QTest::keyClicks(f_.X(), QStringLiteral("2,5"));
    const auto options = f_.Find("RadDeg")->findChildren<QRadioButton*>();
    (options[0]->text() == QStringLiteral("Stopnie") ? options[0] : options[1])->click();
    QTest::mouseClick(f_.Find("Sinus_Btn"), Qt::LeftButton);
    // A unary operation logs only X, not Y. The result is written with a leading space and an
    // exponent, in both the journal and X.
    QCOMPARE(f_.Journal(), (QStringList{"x=2.5", "sin(x)= 4.36193873653E-02 --> x"}));
    QCOMPARE(f_.X()->text(), QStringLiteral(" 4.36193873653E-02"));
  }

 private:
  FormFixture f_;
};

QTEST_MAIN(KalkulatorFormKeyboardTest)
#include "kalkulator_form_keyboard_test.moc"
