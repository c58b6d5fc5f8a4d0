/*
 * Turns Qt key events into the virtual-key codes and tests that the key router uses. Only Escape,
 * Tab and the keypad's operator and decimal keys get a code; every other key is kVkUnnamed.
 * KeyPairing remembers, per native scan code, the code a press gave, so that its release reports
 * the same code.
 */
#include "calculator/window/key_translation.h"

#include "calculator/keyboard_rules.h"

namespace vor::calc {

namespace {

std::uint16_t KeypadKey(int key) {
  switch (key) {
    case Qt::Key_Asterisk: return VkMultiply;
    case Qt::Key_Plus: return VkAdd;
    case Qt::Key_Minus: return VkSubtract;
    case Qt::Key_Slash: return VkDivide;
    case Qt::Key_Period:
    case Qt::Key_Comma: return VkDecimal;  // the keypad's decimal key, whichever the layout gives
    default: return kVkUnnamed;
  }
}

}  // namespace

std::uint16_t VirtualKeyOf(const QKeyEvent& event) {
  const int key = event.key();
  if (key == Qt::Key_Escape) return VkEscape;
  if (key == Qt::Key_Tab || key == Qt::Key_Backtab) return VkTab;
  // The keypad is known only by this modifier, so '*' on the main keyboard stays kVkUnnamed while
  // keypad '*' gives VkMultiply.
  if (event.modifiers() & Qt::KeypadModifier) return KeypadKey(key);
  return kVkUnnamed;
}

bool IsFocusNavigation(const QKeyEvent& event) {
  const bool tab = event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab;
  return tab && !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

bool IsAltCharacter(const QKeyEvent& event) {
  const Qt::KeyboardModifiers mods = event.modifiers();
  if (!(mods & Qt::AltModifier) || (mods & Qt::GroupSwitchModifier)) return false;
  const QString text = event.text();
  return !text.isEmpty() && text.front().isPrint();
}

bool IsPlainArrow(const QKeyEvent& event) {
  const int key = event.key();
  const bool arrow = key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
  return arrow && (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

std::uint16_t KeyPairing::OnPress(const QKeyEvent& event) {
  const std::uint16_t vk = VirtualKeyOf(event);
  // Scan code zero cannot pair a release, so such a press is not remembered; a repeated press of
  // one scan code overwrites the earlier entry.
  if (event.nativeScanCode() != 0) pressed_[event.nativeScanCode()] = vk;
  return vk;
}

std::uint16_t KeyPairing::OnRelease(const QKeyEvent& event) {
  const auto it = pressed_.find(event.nativeScanCode());
  // With no remembered press the release falls back to its own key(); erasing the entry keeps the
  // map to keys still held.
  if (event.nativeScanCode() == 0 || it == pressed_.end()) return VirtualKeyOf(event);
  const std::uint16_t vk = it->second;
  pressed_.erase(it);
  return vk;
}

}  // namespace vor::calc
