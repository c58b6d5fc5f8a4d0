/*
 * Applies the keypad rules by rewriting each key event in place and calling the actions object.
 * FormKeyDown sets NumpadPending for Escape, the keypad operators and the keypad decimal key.
 * FormKeyPress uses that flag to turn a comma into a point or to swallow an operator character.
 * Any other character clears the flag, and so do FormKeyUp and ModalBoxClosed.
 */
#include "calculator/keyboard_rules.h"

namespace vor::calc {

namespace {

bool IsOperatorChar(char32_t c) { return c == U'*' || c == U'+' || c == U'-' || c == U'/'; }

void RunKeypadOperation(KeyboardActions& actions, std::uint16_t key) {
  switch (key) {
    case VkMultiply: actions.MultiplyOperands(); return;
    case VkAdd: actions.AddOperands(); return;
    case VkSubtract: actions.SubtractOperands(); return;
    case VkDivide: actions.DivideOperands(); return;
    default: return;
  }
}

}  // namespace

bool IsKeypadOperator(std::uint16_t key) {
  return key == VkMultiply || key == VkAdd || key == VkSubtract || key == VkDivide;
}

void FormKeyDown(KeyboardState& state, KeyboardActions& actions, std::uint16_t& key) {
  const std::uint16_t k = key;
  if (k == VkEscape || IsKeypadOperator(k)) {
    key = kConsumedKey;
    state.NumpadPending = true;
    if (k == VkEscape) {
      actions.CloseWindow();
      return;
    }
    RunKeypadOperation(actions, k);
    return;
  }
  if (k == VkTab) {
    actions.FocusRegisterY();
    return;
  }
  if (k == VkDecimal) state.NumpadPending = true;
}

void FormKeyPress(KeyboardState& state, char32_t& key) {
  if (key == U',' && state.NumpadPending) key = U'.';
  // An operator character leaves the flag set, so a held keypad operator keeps being swallowed
  // until its key-up clears it.
  if (IsOperatorChar(key)) {
    if (state.NumpadPending) key = kSwallowedChar;
    return;
  }
  state.NumpadPending = false;
}

void FormKeyUp(KeyboardState& state, std::uint16_t& key) {
  if (!IsKeypadOperator(key)) return;
  key = kConsumedKey;
  state.NumpadPending = false;
}

void ModalBoxClosed(KeyboardState& state) { state.NumpadPending = false; }

}  // namespace vor::calc
