#include "calculator/window/kalkulator_form.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextCursor>
#include <limits>
#include <memory>
#include <vector>

#include "calculator/arithmetic_fault.h"
#include "calculator/register_machine.h"
#include "calculator/window/accessible_controls.h"
#include "calculator/window/bitmap_button.h"
#include "calculator/window/button_pictures.h"
#include "calculator/window/calculator_buttons.h"
#include "calculator/window/fixed_window_size.h"
#include "calculator/window/hint_timing_style.h"
#include "calculator/window/mnemonic_label.h"
#include "calculator/window/on_screen_placement.h"
#include "calculator/window/program_icon.h"
#include "calculator/window/window_fonts.h"
#include "common/desktop/program_title.h"
#include "common/desktop/text_colour.h"

namespace vor::calc {

namespace {

const QColor kActiveText(0, 0, 0);
const QColor kInactiveText(128, 128, 128);

template <typename Control, typename... Args>
Control* Place(QWidget* parent, const char* name, QRect geometry, Args&&... args) {
  auto* control = new Control(std::forward<Args>(args)..., parent);  // owned by parent
  control->setObjectName(QLatin1String(name));
  control->setGeometry(geometry);
  return control;
}

QFrame* PlaceBevel(QWidget* parent, const char* name, QRect geometry) {
  auto* bevel = Place<QFrame>(parent, name, geometry);
  bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);  // etched
  return bevel;
}

QLabel* PlaceGroupCaption(QWidget* parent, const char* name, QRect geometry, const QString& caption) {
  auto* label = Place<QLabel>(parent, name, geometry, caption);
  label->setFont(SmallCaptionFont());
  label->setAutoFillBackground(true);  // hides the frame line it straddles
  return label;
}

QLineEdit* PlaceRegisterField(QWidget* parent, const char* name, QRect geometry) {
  auto* field = Place<QLineEdit>(parent, name, geometry);
  field->setFont(FixedFont(13));
  field->setMaxLength(std::numeric_limits<int>::max());  // Qt would cut typing at 32767 characters
  return field;
}

// A fixed text colour gets a fixed light ground, so that a dark desktop palette
// does not put black or grey text on a dark field.
void SetRegisterColours(QLineEdit* field, const QColor& text) {
  vor::desktop::SetTextColour(*field, text);
  QPalette palette = field->palette();
  palette.setColor(QPalette::Base, Qt::white);
  field->setPalette(palette);
}

// Qt makes a button's accessible view when its caption is first set, and the
// view follows the button's name: a plain button gets its caption once named.
// (A picture button's view is made afresh once its own class is complete.)
QPushButton* PlaceButton(QWidget* parent, const CalculatorButton& b) {
  const QString caption = QString::fromUtf8(b.caption);
  QPushButton* button =
      b.picture ? Place<BitmapButton>(parent, b.name, b.place, caption, DrawButtonPicture(*b.picture), b.pictureSide)
                : Place<QPushButton>(parent, b.name, b.place);
  button->setText(caption);
  if (b.face == CaptionFace::Pi) button->setFont(PiFont(24));
  return button;
}

}  // namespace

TKalkulator_Form::TKalkulator_Form(CalcDialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      dialogs_(dialogs),
      journalSaver_(dialogs) {
  setObjectName(QStringLiteral("Kalkulator_Form"));
  setWindowTitle(QStringLiteral("  VORkulator"));
  setWindowIconText(vor::desktop::ProgramTitle());  // what a taskbar shows
  setWindowIcon(ProgramIcon());
  setFont(CaptionFont(13, true));
  new FixedWindowSize(*this, {277, 373});  // owned by the window
  move(423, 89);
  InstallAccessibleControls();
  new OnScreenPlacement(*this);  // owned by the window
  CreateControls();
  NameAccessibleControls(*this);
  SetTabOrder();
  WatchKeyboardAndMouse();
  X_Panel->setFocus();
}

void TKalkulator_Form::CreateControls() {
  Bevel1 = PlaceBevel(this, "Bevel1", {8, 112, 153, 129});
  Bevel2 = PlaceBevel(this, "Bevel2", {168, 112, 105, 129});

  X_Panel = PlaceRegisterField(this, "X_Panel", {40, 46, 233, 23});
  SetRegisterColours(X_Panel, kInactiveText);  // as designed: X starts grey although active
  Y_Panel = PlaceRegisterField(this, "Y_Panel", {40, 75, 233, 23});

  Memo = Place<QPlainTextEdit>(this, "Memo", {8, 256, 265, 113});
  Memo->setFont(FixedFont(13));
  Memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo->setTabChangesFocus(true);
  SetHint(Memo, QStringLiteral("Pamięć - działa jak edytor tekstu!"));
  Memo->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(Memo, &QWidget::customContextMenuRequested, this, &TKalkulator_Form::ShowJournalMenu);

  RadDeg = Place<QGroupBox>(this, "RadDeg", {8, 0, 169, 41}, QStringLiteral("Miara &kątów"));
  RadDeg->setFont(CaptionFont(13, false));
  SetHint(RadDeg, QStringLiteral("Wybór miary kątów"));
  angleOptions_ = new QButtonGroup(RadDeg);
  auto* radians = Place<QRadioButton>(RadDeg, "", {8, 16, 79, 21}, QStringLiteral("Radiany"));
  auto* degrees = Place<QRadioButton>(RadDeg, "", {87, 16, 79, 21}, QStringLiteral("Stopnie"));
  angleOptions_->addButton(radians, 0);
  angleOptions_->addButton(degrees, 1);
  radians->setChecked(true);
  degrees->setFocusPolicy(Qt::ClickFocus);
  // Like a radio group, only the selected option is a tab stop.
  connect(angleOptions_, &QButtonGroup::buttonToggled, this, [](QAbstractButton* option, bool checked) {
    option->setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
  });
  keyRouter_ = new KeyRouter(*this, *RadDeg, *angleOptions_, this);  // owned by the window

  CreateButtons();

  Label1 = Place<MnemonicLabel>(this, "Label1", {8, 242, 94, 13}, QStringLiteral("Pa&mięć - podręczna"));
  Label1->setFont(SmallCaptionFont());
  Label1->setAccessibleName(ShownCaption(Label1->text()));  // its "&" only marks the letter
  Label2 = PlaceGroupCaption(this, "Label2", {16, 104, 136, 13}, QStringLiteral("Operacje jednoargumentowe"));
  Label3 = PlaceGroupCaption(this, "Label3", {184, 104, 73, 13}, QStringLiteral("2-argumentowe"));
}

void TKalkulator_Form::SetHint(QWidget* control, const QString& hint) {
  control->setToolTip(hint);
  control->setToolTipDuration(kHintShownMs);
}

void TKalkulator_Form::CreateButtons() {
  for (const CalculatorButton& b : CalculatorButtons()) {
    QPushButton* button = PlaceButton(this, b);
    SetHint(button, QString::fromUtf8(b.hint));
    connect(button, &QAbstractButton::clicked, this, [this, click = b.click] { Click(click); });
    if (b.accelerator != 0) keyRouter_->AddAccelerator(b.accelerator, button);
  }
  for (const OtherTabStop& s : OtherTabStops()) {
    if (s.accelerator == 0) continue;
    keyRouter_->AddAccelerator(s.accelerator, findChild<QWidget*>(QLatin1String(s.name)));
  }
}

// The angle selector stands in the order for whichever option is selected.
void TKalkulator_Form::SetTabOrder() {
  std::vector<QWidget*> order;
  for (const std::string& name : TabOrder()) {
    if (name == "RadDeg") {
      order.push_back(angleOptions_->button(0));
      order.push_back(angleOptions_->button(1));
      continue;
    }
    order.push_back(findChild<QWidget*>(QString::fromStdString(name)));
  }
  for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

// Every control that can hold the focus reports its keys to the key router
// first; the register fields report their clicks here.
void TKalkulator_Form::WatchKeyboardAndMouse() {
  for (QWidget* control : findChildren<QWidget*>()) {
    if (control->focusPolicy() != Qt::NoFocus) control->installEventFilter(keyRouter_);
  }
  X_Panel->installEventFilter(this);
  Y_Panel->installEventFilter(this);
  // A user's edit that no key-down or click announced (the edit menu's paste or
  // cut, a drop) selects its register as typing does; a program's write does not.
  connect(X_Panel, &QLineEdit::textEdited, this, &TKalkulator_Form::X_PanelEdited);
  connect(Y_Panel, &QLineEdit::textEdited, this, &TKalkulator_Form::Y_PanelEdited);
}

// ---- The engine's view of the window -------------------------------------------------

QLineEdit* TKalkulator_Form::Field(Register r) const { return r == Register::X ? X_Panel : Y_Panel; }

std::string TKalkulator_Form::RegisterText(Register r) const { return Field(r)->text().toStdString(); }

void TKalkulator_Form::SetRegisterText(Register r, const std::string& text) {
  Field(r)->setText(QString::fromStdString(text));
}

void TKalkulator_Form::FocusRegister(Register r) { FocusField(Field(r)); }

// A field that gains the focus other than by a click selects its whole text.
// The window's own focus widget is asked, as the window may be inactive for a
// moment (while a box closes).
void TKalkulator_Form::FocusField(QLineEdit* field) {
  if (focusWidget() == field) return;
  field->setFocus(Qt::OtherFocusReason);
  field->selectAll();
}

void TKalkulator_Form::SetRegisterColour(Register r, TextColour colour) {
  SetRegisterColours(Field(r), colour == TextColour::Black ? kActiveText : kInactiveText);
}

// Like a memo's line list: a text ending in a line break gets the line and a
// break, any other text gets a break and the line.
void TKalkulator_Form::AppendJournalLine(const std::string& line) {
  QString insertion = QString::fromStdString(line);
  if (Memo->document()->lastBlock().text().isEmpty()) {
    insertion += QLatin1Char('\n');
  } else {
    insertion.prepend(QLatin1Char('\n'));
  }
  QTextCursor cursor(Memo->document());
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(insertion);
  Memo->setTextCursor(cursor);
  Memo->ensureCursorVisible();
}

int TKalkulator_Form::AngleMeasureIndex() const { return angleOptions_->checkedId(); }

void TKalkulator_Form::ShowWarningBox(const std::string& caption, const std::string& text) {
  dialogs_.ShowRefusal(this, QString::fromStdString(caption), QString::fromStdString(text));
  keyRouter_->ModalBoxClosed();
}

void TKalkulator_Form::ShowFault(const char* faultText) {
  dialogs_.ShowFault(this, QString::fromUtf8(faultText));
  keyRouter_->ModalBoxClosed();
}

void TKalkulator_Form::Click(ClickHandler handler) {
  try {
    handler({calc_, *Memo});
  } catch (const ArithmeticFault& fault) {
    ShowFault(fault.what());
  }
}

// ---- Keyboard actions -------------------------------------------------------------------

// The keypad's operators are the arithmetic buttons' handlers.
void TKalkulator_Form::MultiplyOperands() { Click(&Mnoz_BtnClick); }
void TKalkulator_Form::AddOperands() { Click(&Dodaj_BtnClick); }
void TKalkulator_Form::SubtractOperands() { Click(&Odejmij_BtnClick); }
void TKalkulator_Form::DivideOperands() { Click(&Dziel_BtnClick); }
void TKalkulator_Form::CloseWindow() { close(); }
void TKalkulator_Form::FocusRegisterY() { FocusField(Y_Panel); }

// ---- The register fields' events -------------------------------------------------------

void TKalkulator_Form::X_PanelClick() { SelectX(calc_); }
void TKalkulator_Form::X_PanelKeyDown() { SelectX(calc_); }
void TKalkulator_Form::Y_PanelClick() { SelectY(calc_); }
void TKalkulator_Form::Y_PanelKeyDown() { SelectY(calc_); }
void TKalkulator_Form::X_PanelEdited() { SelectX(calc_); }
void TKalkulator_Form::Y_PanelEdited() { SelectY(calc_); }

// A key-down that the key rules let through.
void TKalkulator_Form::ControlKeyDown(const QWidget* control) {
  if (control == X_Panel) X_PanelKeyDown();
  if (control == Y_Panel) Y_PanelKeyDown();
}

bool TKalkulator_Form::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::MouseButtonRelease) return false;
  const auto& mouse = *static_cast<QMouseEvent*>(event);
  // A middle click (X11's paste) is a click too.
  const bool click = mouse.button() == Qt::LeftButton || mouse.button() == Qt::MiddleButton;
  auto* control = qobject_cast<QWidget*>(watched);
  if (!click || control == nullptr || !control->rect().contains(mouse.position().toPoint())) return false;
  if (control == X_Panel) X_PanelClick();
  if (control == Y_Panel) Y_PanelClick();
  return false;
}

// ---- The journal's save -----------------------------------------------------------------

// The memo's usual edit menu with the journal save, made afresh at each use.
void TKalkulator_Form::ShowJournalMenu(const QPoint& at) {
  const std::unique_ptr<QMenu> menu(Memo->createStandardContextMenu());
  menu->addSeparator();
  const QString keys = QKeySequence(QKeySequence::Save).toString(QKeySequence::NativeText);
  const QAction* save = menu->addAction(QStringLiteral("Zapisz dziennik…\t") + keys);
  if (menu->exec(Memo->viewport()->mapToGlobal(at)) == save) SaveJournal();
}

void TKalkulator_Form::SaveJournal() {
  journalSaver_.Save(this, *Memo->document());
  keyRouter_->ModalBoxClosed();
}

}  // namespace vor::calc
