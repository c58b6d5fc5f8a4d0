#include "calculator/window/key_router.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace vor::calc {

namespace {

int AcceleratorKey(char letter) { return Qt::Key_A + (letter - 'A'); }

// Enter on a focused push button presses it, as dialog navigation does.
bool IsEnterOnButton(const QWidget* control, const QKeyEvent& event) {
  const bool enter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
  return enter && qobject_cast<const QPushButton*>(control) != nullptr;
}

bool TakesNoTypedText(const QWidget* control) { return qobject_cast<const QAbstractButton*>(control) != nullptr; }

// Alt+Tab, with Shift or Ctrl too, switches windows. Where no window manager
// takes it, it reaches the window: no key rule is meant for it (Ctrl+Tab and
// Tab are), so it types nothing and moves no focus.
bool IsWindowSwitch(const QKeyEvent& event) {
  const bool tab = event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab;
  return tab && (event.modifiers() & Qt::AltModifier);
}

}  // namespace

KeyRouter::KeyRouter(KeyRoutedWindow& window, QWidget& angleSelector, QButtonGroup& angleOptions, QObject* parent)
    : QObject(parent), window_(window), angleSelector_(angleSelector), angleOptions_(angleOptions) {}

void KeyRouter::AddAccelerator(char letter, QWidget* target) {
  accelerators_.push_back({AcceleratorKey(letter), target});
}

void KeyRouter::ModalBoxClosed() { vor::calc::ModalBoxClosed(keyboard_); }

bool KeyRouter::eventFilter(QObject* watched, QEvent* event) {
  auto* control = qobject_cast<QWidget*>(watched);
  if (retyping_ || control == nullptr) return false;
  switch (event->type()) {
    case QEvent::ShortcutOverride: return OverrideShortcut(*static_cast<QKeyEvent*>(event));
    case QEvent::KeyPress: return HandleKeyPress(control, *static_cast<QKeyEvent*>(event));
    case QEvent::KeyRelease: return HandleKeyRelease(*static_cast<QKeyEvent*>(event));
    default: return false;
  }
}

// Alt with an accelerator letter is ours, not Qt's own mnemonic shortcut, so that
// it acts at once, in either case, and in the order of the key rules.
bool KeyRouter::OverrideShortcut(QKeyEvent& event) const {
  if (AcceleratorTarget(nullptr, event) == nullptr) return false;
  event.accept();
  return true;
}

// One Qt key press is the key-down and, unless that was consumed, its character.
bool KeyRouter::HandleKeyPress(QWidget* control, QKeyEvent& event) {
  if (IsFocusNavigation(event)) return false;
  if (IsWindowSwitch(event)) return true;
  if (IsEnterOnButton(control, event)) {
    static_cast<QPushButton*>(control)->click();
    return true;
  }
  std::uint16_t key = keyPairing_.OnPress(event);
  FormKeyDown(keyboard_, window_, key);
  if (key == kConsumedKey) return true;
  window_.ControlKeyDown(control);
  if (event.matches(QKeySequence::Save)) {
    window_.SaveJournal();
    return true;
  }
  // Like a radio group, the angle selector takes all four arrows.
  if (control->parentWidget() == &angleSelector_ && IsPlainArrow(event)) {
    SelectOtherAngle();
    return true;
  }
  return HandleCharacter(control, event);
}

bool KeyRouter::HandleCharacter(QWidget* control, QKeyEvent& event) {
  if (QWidget* target = AcceleratorTarget(control, event)) {
    Activate(target);
    return true;
  }
  if (IsAltCharacter(event)) return true;  // Alt with a key that is no accelerator types nothing
  const QList<uint> typed = event.text().toUcs4();
  if (typed.isEmpty()) return false;
  const char32_t original = typed.front();
  char32_t c = original;
  FormKeyPress(keyboard_, c);
  if (c == kSwallowedChar) return true;
  if (c == original) return false;
  Retype(control, event, QString::fromUcs4(&c, 1));
  return true;
}

bool KeyRouter::HandleKeyRelease(QKeyEvent& event) {
  // Qt reports a held key as release-press pairs; only the last release is a key-up.
  if (event.isAutoRepeat()) return IsKeypadOperator(VirtualKeyOf(event));
  std::uint16_t key = keyPairing_.OnRelease(event);
  FormKeyUp(keyboard_, key);
  return key == kConsumedKey;
}

// The control an accelerator letter acts on: with Alt from anywhere, alone only
// while a button or the angle selector has the focus. control is null for "anywhere".
QWidget* KeyRouter::AcceleratorTarget(const QWidget* control, const QKeyEvent& event) const {
  const Qt::KeyboardModifiers mods = event.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
  const bool withAlt = mods == Qt::AltModifier;
  const bool alone = mods == Qt::NoModifier && control != nullptr && TakesNoTypedText(control);
  if (!withAlt && !alone) return nullptr;
  for (const Accelerator& a : accelerators_) {
    if (a.key == event.key()) return a.target;
  }
  return nullptr;
}

void KeyRouter::Activate(QWidget* target) {
  if (target == &angleSelector_) {
    angleOptions_.checkedButton()->setFocus(Qt::ShortcutFocusReason);
    return;
  }
  static_cast<QAbstractButton*>(target)->click();
}

// With two options, every arrow reaches the other one, as a radio group's wrap does.
void KeyRouter::SelectOtherAngle() {
  QAbstractButton* other = angleOptions_.button(1 - angleOptions_.checkedId());
  other->setChecked(true);
  other->setFocus(Qt::TabFocusReason);
}

// The control gets the key with the character the rules made of it.
void KeyRouter::Retype(QWidget* control, const QKeyEvent& event, const QString& text) {
  QKeyEvent changed(event.type(), event.key(), event.modifiers(), event.nativeScanCode(), event.nativeVirtualKey(),
                    event.nativeModifiers(), text, event.isAutoRepeat(), static_cast<quint16>(event.count()));
  retyping_ = true;
  QCoreApplication::sendEvent(control, &changed);
  retyping_ = false;
}

}  // namespace vor::calc
