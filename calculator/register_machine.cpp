/*
 * Keeps the active register in ActiveIsX and sends reading, writing and refusal through it. Select
 * changes the focus and colours together with the flag. ReadOperand parses the raw register text
 * and appends an echo line when the text is accepted. When it is refused, FailActive appends
 * kErrorMarker to the register and shows the warning box.
 */
#include "calculator/register_machine.h"

#include "calculator/number_text.h"
#include "calculator/utf8_text.h"

namespace vor::calc {
namespace {

void Select(Calculator& c, Register chosen, Register other, bool activeIsX) {
  c.window.FocusRegister(chosen);
  c.window.SetRegisterColour(chosen, TextColour::Black);
  c.window.SetRegisterColour(other, TextColour::Grey);
  c.ActiveIsX = activeIsX;
}

}  // namespace

Register ActiveRegister(const Calculator& c) { return c.ActiveIsX ? Register::X : Register::Y; }

void SelectX(Calculator& c) { Select(c, Register::X, Register::Y, true); }

void SelectY(Calculator& c) { Select(c, Register::Y, Register::X, false); }

std::string ActiveText(const Calculator& c) {
  return std::string(TrimControlAndBlank(c.window.RegisterText(ActiveRegister(c))));
}

// The text is cut to RegisterTextLimit characters, so a long result or marked text is shortened in
// the register.
void SetActiveText(Calculator& c, const std::string& text) {
  c.window.SetRegisterText(ActiveRegister(c), FirstCharacters(text, RegisterTextLimit));
}

void ReadOperand(Calculator& c, long double& value, std::int32_t& status) {
  // An overflowing text throws here, before anything is written.
  const ParsedOperand parsed = ParseOperand(c.window.RegisterText(ActiveRegister(c)));
  status = parsed.status;
  if (status != 0) {
    FailActive(c, NotANumber);
    return;
  }
  value = parsed.value;
  // The echo shows the cleaned text, not the raw one: a register holding " 1,5 " with X active
  // gives "x=1.5".
  c.window.AppendJournalLine((c.ActiveIsX ? "x=" : "y=") + parsed.text);
}

std::optional<long double> ReadActiveOperand(Calculator& c) {
  long double value = 0;
  std::int32_t status = 0;
  ReadOperand(c, value, status);
  // A nonzero status means ReadOperand has already marked the register and shown the box, so
  // callers only need to return.
  if (status != 0) return std::nullopt;
  return value;
}

void FailActive(Calculator& c, int code) {
  SetActiveText(c, ActiveText(c) + std::string(kErrorMarker));
  ShowErrorMessage(c, code);
}

void ShowErrorMessage(Calculator& c, int code) {
  c.window.ShowWarningBox(std::string(kErrorCaption), CalcErrorMessage(code));
}

}  // namespace vor::calc
