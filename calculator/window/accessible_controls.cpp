/*
 * Builds what Qt hands a screen reader for the table's buttons and the register fields, and sets
 * every control's accessible name. Once installed as a Qt factory, CreateView is asked about each
 * object. It returns a TableButtonView for a button whose object name has a CalculatorButtons()
 * row, a RegisterFieldView for a line edit whose OtherTabStops() row names a labelling control,
 * and null for everything else. Both views hold a reference to their row in the static tables, and
 * they find sibling widgets by object name to report Label and Labelled relations.
 * NameAccessibleControls reads the same tables once the window's controls exist.
 */
#include "calculator/window/accessible_controls.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <cstring>

#include "calculator/window/calculator_buttons.h"

namespace vor::calc {

namespace {

using Relations = QList<QPair<QAccessibleInterface*, QAccessible::Relation>>;

// A linear search by object name. The pointer goes into the static table itself, so it stays valid
// for as long as any view holds it; null when no row matches.
const CalculatorButton* ButtonRow(const QString& name) {
  const auto rows = CalculatorButtons();
  const auto row = std::find_if(rows.begin(), rows.end(), [&](const CalculatorButton& b) { return name == b.name; });
  return row == rows.end() ? nullptr : &*row;
}

// The same search over the other tab stops; null when the name is not in the table.
const OtherTabStop* TabStopRow(const QString& name) {
  const auto rows = OtherTabStops();
  const auto row = std::find_if(rows.begin(), rows.end(), [&](const OtherTabStop& s) { return name == s.name; });
  return row == rows.end() ? nullptr : &*row;
}

// The tab stop that a button's caption labels, if any.
const char* LabelledBy(const char* buttonName) {
  // The first tab stop whose labelledBy equals buttonName. With the tables as shown, Button_X
  // gives X_Panel, Button_Y gives Y_Panel, and every other button gives null.
  for (const OtherTabStop& s : OtherTabStops()) {
    if (s.labelledBy != nullptr && std::strcmp(s.labelledBy, buttonName) == 0) return s.name;
  }
  return nullptr;
}

// What the user presses for an accelerator letter, as Qt writes a shortcut ("Alt+P").
QString AltShortcut(char letter) {
  // Zero means the row has no letter, so the four arithmetic buttons report an empty shortcut.
  if (letter == 0) return {};
  // Qt's letter keys are consecutive from Key_A, so 'P' gives Key_A + 15, which is Key_P. Only
  // 'A'..'Z' map to a letter key.
  return QKeySequence(Qt::ALT | Qt::Key(Qt::Key_A + (letter - 'A'))).toString(QKeySequence::NativeText);
}

// Only direct children of the same parent are searched, so a related control must share this
// control's parent. Returns null when there is no parent or no such sibling.
QWidget* Sibling(const QWidget& control, const char* name) {
  QWidget* parent = control.parentWidget();
  if (parent == nullptr) return nullptr;
  return parent->findChild<QWidget*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
}

// Adds nothing for a null name, a missing sibling or a sibling with no accessible interface, so a
// table name with no matching widget yields no relation.
void AddRelation(Relations& relations, const QWidget& control, const char* otherName, QAccessible::Relation relation) {
  if (otherName == nullptr) return;
  QWidget* other = Sibling(control, otherName);
  if (QAccessibleInterface* otherView = other != nullptr ? QAccessible::queryAccessibleInterface(other) : nullptr) {
    relations.append({otherView, relation});
  }
}

// The labelling control's raw caption, "&" marks included. Any other kind of widget gives an empty
// string.
QString CaptionOf(const QWidget* control) {
  if (const auto* label = qobject_cast<const QLabel*>(control)) return label->text();
  if (const auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
  if (const auto* group = qobject_cast<const QGroupBox*>(control)) return group->title();
  return {};
}

// A button of the table. Qt would derive the shortcut from the caption, which
// for pi is the Greek letter; the table's letter is the one the window answers to.
class TableButtonView : public QAccessibleWidget {
 public:
  // labelled_ is looked up once from the table. row_ refers into the static button table.
  TableButtonView(QAbstractButton& button, const CalculatorButton& row)
      : QAccessibleWidget(&button, QAccessible::Button), row_(row), labelled_(LabelledBy(row.name)) {}

  QString text(QAccessible::Text t) const override {
    // Only the accelerator text is replaced; the name, description and the rest come from Qt's
    // widget view.
    if (t == QAccessible::Accelerator) return AltShortcut(row_.accelerator);
    return QAccessibleWidget::text(t);
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    // pressed follows isDown, so a reader also sees the button held during animateClick or a mouse
    // press.
    s.pressed = Button().isDown();
    return s;
  }

  QStringList actionNames() const override {
    QStringList names = QAccessibleWidget::actionNames();
    // The press action is listed first, and only while the button is enabled.
    if (widget()->isEnabled()) names.prepend(pressAction());
    return names;
  }

  // The click comes from the event loop, not from inside the reader's request,
  // as an operation may open a message box.
  void doAction(const QString& action) override {
    if (action != pressAction()) {
      QAccessibleWidget::doAction(action);
      return;
    }
    // animateClick shows the button down for a moment and emits clicked later from the event loop,
    // so the handler runs after doAction has returned.
    if (widget()->isEnabled()) Button().animateClick();
  }

  QStringList keyBindingsForAction(const QString& action) const override {
    // Only the press action has a key binding, and a row without a letter has none.
    if (action != pressAction() || row_.accelerator == 0) return {};
    return {AltShortcut(row_.accelerator)};
  }

  Relations relations(QAccessible::Relation match) const override {
    Relations found = QAccessibleWidget::relations(match);
    // The button labels its register field, so Button_X reports Labelled pointing at X_Panel. A
    // null labelled_ adds nothing.
    if (match & QAccessible::Labelled) AddRelation(found, *widget(), labelled_, QAccessible::Labelled);
    return found;
  }

 private:
  // The cast holds because CreateView builds this view only for a QAbstractButton.
  QAbstractButton& Button() const { return *static_cast<QAbstractButton*>(widget()); }

  const CalculatorButton& row_;
  const char* labelled_;  // the register field this button labels, or null
};

// A register field: an editable line labelled by its X or Y button, whose
// letter also brings the keyboard here.
class RegisterFieldView : public QAccessibleWidget,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface {
 public:
  RegisterFieldView(QLineEdit& field, const OtherTabStop& row)
      : QAccessibleWidget(&field, QAccessible::EditableText), row_(row) {}

  QString text(QAccessible::Text t) const override {
    // Value is the field's live text.
    if (t == QAccessible::Value) return Field().text();
    if (t == QAccessible::Accelerator) {
      // The field has no letter of its own, so it reports the Alt shortcut of the button named in
      // labelledBy, for example Alt+X for X_Panel. An unknown name gives an empty string through
      // AltShortcut(0).
      const CalculatorButton* button = ButtonRow(QLatin1String(row_.labelledBy));
      return AltShortcut(button != nullptr ? button->accelerator : 0);
    }
    return QAccessibleWidget::text(t);
  }

  void setText(QAccessible::Text t, const QString& text) override {
    // Only Value can be written, and it replaces the whole text; every other text kind is ignored.
    if (t == QAccessible::Value) Field().setText(text);
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = true;
    // editable is always set, while readOnly mirrors the line edit, so a locked register is
    // reported as both.
    s.readOnly = Field().isReadOnly();
    s.selectableText = true;
    return s;
  }

  // Hands out the two text interfaces this class implements; every other type goes to
  // QAccessibleWidget.
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (t == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }

  Relations relations(QAccessible::Relation match) const override {
    Relations found = QAccessibleWidget::relations(match);
    // Points at the X or Y button. CreateView guarantees that labelledBy is not null.
    if (match & QAccessible::Label) AddRelation(found, *widget(), row_.labelledBy, QAccessible::Label);
    return found;
  }

  // The text, its one selection and the caret.
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
    *startOffset = 0;
    *endOffset = 0;
    // Only index 0 can exist. Any other index, or no selected text, leaves the range 0..0.
    if (selectionIndex != 0 || !Field().hasSelectedText()) return;
    *startOffset = Field().selectionStart();
    *endOffset = *startOffset + Field().selectionLength();
  }
  int selectionCount() const override { return Field().hasSelectedText() ? 1 : 0; }
  // A line edit holds a single selection, so adding one replaces it.
  void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
  void removeSelection(int selectionIndex) override {
    if (selectionIndex == 0) Field().deselect();
  }
  void setSelection(int selectionIndex, int startOffset, int endOffset) override {
    // Converts the end offset to a length: 2..5 selects three characters.
    if (selectionIndex == 0) Field().setSelection(startOffset, endOffset - startOffset);
  }
  int cursorPosition() const override { return Field().cursorPosition(); }
  void setCursorPosition(int position) override { Field().setCursorPosition(position); }
  QString text(int startOffset, int endOffset) const override {
    // An inverted range gives empty text, and mid clamps offsets past the end.
    if (startOffset > endOffset) return {};
    return Field().text().mid(startOffset, endOffset - startOffset);
  }
  // Counts UTF-16 units, the unit of every offset in this interface.
  int characterCount() const override { return static_cast<int>(Field().text().size()); }

  // Measured from the caret, whose rectangle is centred on it and moves with the scrolled text.
  QRect characterRect(int offset) const override {
    const QLineEdit& field = Field();
    const QString text = field.text();
    // An offset outside the text, including the position just after the last character, gives an
    // empty rectangle.
    if (offset < 0 || offset >= text.size()) return {};
    const QFontMetrics metrics(field.font());
    const QRect caret = field.inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // The midpoint of the caret's inclusive span: left 40 and right 41 give (40+41+1)/2 = 41.
    const int caretX = (caret.left() + caret.right() + 1) / 2;
    const int cursor = field.cursorPosition();
    // An offset at or after the caret lies to its right by the width of the text between them. For
    // example, caret centre 41, cursor 2 and offset 4 give 41 plus the width of characters 2 and
    // 3. Offsets before the caret lie to its left.
    const int left = offset >= cursor ? caretX + metrics.horizontalAdvance(text.mid(cursor, offset - cursor))
                                      : caretX - metrics.horizontalAdvance(text.mid(offset, cursor - offset));
    // The corner is mapped to screen coordinates. The width is that one character's advance and
    // the height is the caret's.
    return {field.mapToGlobal(QPoint(left, caret.top())),
            QSize(metrics.horizontalAdvance(text.at(offset)), caret.height())};
  }
  // The character under the point; Qt gives the nearest gap between characters.
  int offsetAtPoint(const QPoint& point) const override {
    const int gap = Field().cursorPositionAt(Field().mapFromGlobal(point));
    // If the point lies inside the character just before the gap, that character's offset is
    // returned; otherwise the gap itself, which is the character after it.
    return gap > 0 && characterRect(gap - 1).contains(point) ? gap - 1 : gap;
  }
  void scrollToSubstring(int startIndex, int endIndex) override {
    // Moving the caret to the end and then to the start makes the line edit scroll both into view
    // when they fit, and leaves the caret at the start.
    Field().setCursorPosition(endIndex);
    Field().setCursorPosition(startIndex);
  }
  QString attributes(int offset, int* startOffset, int* endOffset) const override {
    *startOffset = offset;
    *endOffset = offset;
    // No attributes exist, so an empty range at offset is reported.
    return {};
  }

  // Edits by an assistive tool; like a program's write, they select no register.
  void deleteText(int startOffset, int endOffset) override {
    // remove takes a start and a length, so 1..3 deletes two characters. The result is written
    // back through setText, as a program would write it.
    Field().setText(Field().text().remove(startOffset, endOffset - startOffset));
  }
  // The whole text is rebuilt and set again, as deleteText does.
  void insertText(int offset, const QString& text) override { Field().setText(Field().text().insert(offset, text)); }
  void replaceText(int startOffset, int endOffset, const QString& text) override {
    // Like deleteText, 1..3 replaces two characters with text.
    Field().setText(Field().text().replace(startOffset, endOffset - startOffset, text));
  }

 private:
  // The cast holds because CreateView builds this view only for a QLineEdit.
  QLineEdit& Field() const { return *static_cast<QLineEdit*>(widget()); }

  // Refers into the static tab-stop table; labelledBy is not null by CreateView's check.
  const OtherTabStop& row_;
};

// Qt's accessibility cache owns what this returns.
QAccessibleInterface* CreateView(const QString& /*className*/, QObject* object) {
  // className is not used; the object's type decides which view is built.
  if (auto* button = qobject_cast<QAbstractButton*>(object)) {
    const CalculatorButton* row = ButtonRow(button->objectName());
    // A button outside the table gets null, which leaves it to Qt's other views.
    return row != nullptr ? new TableButtonView(*button, *row) : nullptr;
  }
  if (auto* field = qobject_cast<QLineEdit*>(object)) {
    const OtherTabStop* row = TabStopRow(field->objectName());
    // A line edit whose row has no labelling control is also left to Qt.
    return row != nullptr && row->labelledBy != nullptr ? new RegisterFieldView(*field, *row) : nullptr;
  }
  return nullptr;
}

}  // namespace

QString ShownCaption(const QString& caption) {
  QString shown;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    // A "&" that has a next character is skipped and that character is kept, so "&&" gives "&" and
    // "art&G" gives "artG". A lone trailing "&" is kept.
    if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) ++i;
    shown += caption[i];
  }
  return shown;
}

// Registers CreateView with Qt; the header says when to call it.
void InstallAccessibleControls() { QAccessible::installFactory(&CreateView); }

void NameAccessibleControls(QWidget& window) {
  // Searches every descendant. The result is used without a check, so every name in both tables
  // must exist under window.
  const auto find = [&window](const char* name) { return window.findChild<QWidget*>(QLatin1String(name)); };
  for (const CalculatorButton& b : CalculatorButtons()) {
    // A spoken name wins. Otherwise the caption is used as shown, so "&Sin" gives "Sin".
    const QString name =
        b.spokenName != nullptr ? QString::fromUtf8(b.spokenName) : ShownCaption(QString::fromUtf8(b.caption));
    find(b.name)->setAccessibleName(name);
  }
  // X_Panel and Y_Panel use their spoken names, and Memo takes Label1's caption as shown. RadDeg
  // has neither and keeps the name it already has.
  for (const OtherTabStop& s : OtherTabStops()) {
    if (s.spokenName != nullptr) {
      find(s.name)->setAccessibleName(QString::fromUtf8(s.spokenName));
    } else if (s.labelledBy != nullptr) {
      find(s.name)->setAccessibleName(ShownCaption(CaptionOf(find(s.labelledBy))));
    }
  }
}

}  // namespace vor::calc
