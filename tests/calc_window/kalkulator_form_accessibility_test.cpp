// What a screen reader reads of the window through Qt's accessibility views:
// every control's role, its name as a user sees it, the keys that reach it,
// the registers tied to their X and Y buttons, and a register's text.
#include <QAccessible>
#include <QtTest>

#include "calculator/window/calculator_buttons.h"
#include "tests/calc_window/form_fixture.h"

using namespace vor::calc;
using vor::calc::testing::FormFixture;

namespace {

QAccessibleInterface* ViewOf(QWidget* control) { return QAccessible::queryAccessibleInterface(control); }

// The control a reader finds by its name in the window's tree, as a user of one does.
QAccessibleInterface* FindByName(QAccessibleInterface* view, const QString& name) {
  if (view->text(QAccessible::Name) == name) return view;
  for (int i = 0; i < view->childCount(); ++i) {
    if (QAccessibleInterface* found = FindByName(view->child(i), name)) return found;
  }
  return nullptr;
}

// The object names of the controls a view is tied to as label or labelled.
QString TiedTo(QAccessibleInterface* view) {
  QStringList names;
  for (const auto& [other, relation] : view->relations(QAccessible::Label | QAccessible::Labelled))
    names << other->object()->objectName();
  return names.join(QLatin1Char(','));
}

}  // namespace

class KalkulatorFormAccessibilityTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { FormFixture::PrepareApplication(); }
  void init() { QVERIFY(f_.Open()); }
  void cleanup() {
    QVERIFY2(f_.dialogs.Unclaimed().empty(), qPrintable(vor::calc::testing::Describe(f_.dialogs.Take())));
    f_.Close();
  }

  void everyControlAsAScreenReaderReadsIt_data() {
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<QString>("tiedTo");
    const auto row = [](const char* control, QAccessible::Role role, const char* name, const char* shortcut,
                        const char* tiedTo = "") {
      QTest::newRow(control) << int(role) << QString::fromUtf8(name) << QString::fromLatin1(shortcut)
                             << QString::fromLatin1(tiedTo);
    };
    constexpr QAccessible::Role kButton = QAccessible::Button;
    row("X_Panel", QAccessible::EditableText, "Rejestr X", "Alt+X", "Button_X");
    row("Y_Panel", QAccessible::EditableText, "Rejestr Y", "Alt+Y", "Button_Y");
    row("Button_X", kButton, "X", "Alt+X", "X_Panel");
    row("Button_Y", kButton, "Y", "Alt+Y", "Y_Panel");
    row("Memo", QAccessible::EditableText, "Pamięć - podręczna", "");
    row("Label1", QAccessible::StaticText, "Pamięć - podręczna", "");
    row("Mem_Btn", kButton, "Mem", "Alt+M");
    row("Pi_Btn", kButton, "π", "Alt+P");
    row("Sinus_Btn", kButton, "Sin", "Alt+S");
    row("Cosinus_Btn", kButton, "Cos", "Alt+C");
    row("Tangens_Btn", kButton, "Tan", "Alt+T");
    row("ArcTan_Btn", kButton, "Atan", "Alt+A");
    row("Log_Btn", kButton, "Ln", "Alt+L");
    row("Exp_Btn", kButton, "Exp", "Alt+E");
    row("Sqrt_Btn", kButton, "Pierwiastek kwadratowy", "Alt+Z");
    row("Sqr_Btn", kButton, "Kwadrat", "Alt+D");
    row("Recip_Btn", kButton, "Odwrotność", "Alt+V");
    row("Power_Btn", kButton, "Potęga", "Alt+W");
    row("Atan2_Btn", kButton, "artG", "Alt+G");
    row("Dziel_Btn", kButton, "Dzielenie", "");
    row("Mnoz_Btn", kButton, "Mnożenie", "");
    row("Odejmij_Btn", kButton, "Odejmowanie", "");
    row("Dodaj_Btn", kButton, "Dodawanie", "");
  }

  void everyControlAsAScreenReaderReadsIt() {
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(QString, shortcut);
    QFETCH(QString, tiedTo);
    QAccessibleInterface* view = ViewOf(f_.Find(QTest::currentDataTag()));
    QVERIFY(view != nullptr);
    QCOMPARE(int(view->role()), role);
    QCOMPARE(view->text(QAccessible::Name), name);
    QCOMPARE(view->text(QAccessible::Accelerator), shortcut);
    QCOMPARE(TiedTo(view), tiedTo);
    if (role != QAccessible::Button) return;
    // A reader offers the press with the keys that do it.
    QAccessibleActionInterface* actions = view->actionInterface();
    QVERIFY(actions != nullptr);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    const QStringList keys = actions->keyBindingsForAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(keys, shortcut.isEmpty() ? QStringList() : QStringList{shortcut});
  }

  // Whatever a reader can move to has a name, every tab stop among them, and no
  // name shows a caption's "&".
  void noControlIsNameless() {
    QList<QAccessibleInterface*> pending{ViewOf(f_.form.get())};
    QStringList reached;
    while (!pending.isEmpty()) {
      QAccessibleInterface* view = pending.takeFirst();
      for (int i = 0; i < view->childCount(); ++i) pending << view->child(i);
      const QString name = view->text(QAccessible::Name);
      QVERIFY2(!name.contains(QLatin1Char('&')), qPrintable(name));
      if (!view->state().focusable) continue;
      const QWidget* control = qobject_cast<QWidget*>(view->object());
      QVERIFY2(!name.trimmed().isEmpty(), qPrintable(control->objectName()));
      reached << (control->objectName().isEmpty() ? control->parentWidget()->objectName() : control->objectName());
    }
    for (const std::string& stop : TabOrder()) QVERIFY2(reached.contains(QString::fromStdString(stop)), stop.c_str());
  }

  // A reader finds register Y by its name; it reads and edits its text, its
  // selection and caret, and finds its characters on the screen.
  void readerReadsRegisterYByName() {
    f_.Y()->setText(QStringLiteral("-12,5e3"));
    QAccessibleInterface* view = FindByName(ViewOf(f_.form.get()), QStringLiteral("Rejestr Y"));
    QVERIFY(view != nullptr);
    QCOMPARE(view->object(), f_.Y());
    QCOMPARE(view->text(QAccessible::Value), QStringLiteral("-12,5e3"));
    QVERIFY(view->state().editable);
    QAccessibleTextInterface* text = view->textInterface();
    QVERIFY(text != nullptr);
    QCOMPARE(text->characterCount(), 7);
    QCOMPARE(text->text(1, 5), QStringLiteral("12,5"));
    f_.Y()->setSelection(1, 4);
    QCOMPARE(text->selectionCount(), 1);
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    QCOMPARE(start, 1);
    QCOMPARE(end, 5);
    QCOMPARE(text->cursorPosition(), 5);
    text->setSelection(0, 0, 3);
    QCOMPARE(f_.Y()->selectedText(), QStringLiteral("-12"));
    text->removeSelection(0);
    QCOMPARE(text->selectionCount(), 0);
    for (int offset = 0; offset < 7; ++offset) {
      const QRect r = text->characterRect(offset);
      QVERIFY2(r.isValid(), qPrintable(QString::number(offset)));
      QCOMPARE(text->offsetAtPoint(r.center()), offset);
    }
    view->editableTextInterface()->replaceText(5, 7, QStringLiteral("e-3"));
    QCOMPARE(f_.Y()->text(), QStringLiteral("-12,5e-3"));
    QVERIFY(f_.form->ActiveIsX());  // a reader's edit is no user's: X stays active
  }

  // A reader finds the squaring button by what it does and presses it; the
  // press comes from the event loop, as a click does.
  void readerPressesTheSquareButtonByName() {
    f_.X()->setText(QStringLiteral("3"));
    QAccessibleInterface* view = FindByName(ViewOf(f_.form.get()), QStringLiteral("Kwadrat"));
    QVERIFY(view != nullptr);
    view->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(f_.X()->text(), QStringLiteral("9.000000000000"));
  }

 private:
  FormFixture f_;
};

QTEST_MAIN(KalkulatorFormAccessibilityTest)
#include "kalkulator_form_accessibility_test.moc"
