/*
 * Turns an operation's code and result into the register text and the journal line. ResultLabel
 * takes the name from OperationNames and places it around the letters of the active and the other
 * register. ReportResult writes the formatted value first, then appends the label, the value and
 * the target register.
 */
#include "calculator/report_result.h"

#include <string>

#include "calculator/number_text.h"
#include "calculator/register_machine.h"

namespace vor::calc {

const std::string_view OperationNames[16] = {
    "", "sin", "cos", "tan", "atan", "ln", "exp", "sqrt", "sqr", "1/", "^", "*", "/", "+", "-", "artG",
};

std::string ResultLabel(OperationCode code, bool activeIsX) {
  // Callers pass 1..15 only; anything else must not read past the table.
  const std::string name(OperationNames[code <= OpAtan2 ? code : 0]);
  const std::string active = activeIsX ? "x" : "y";
  const std::string other = activeIsX ? "y" : "x";
  if (code == OpRecip) return "(" + name + active + ")=";
  // This case must come before the binary form, because OpAtan2 is also >= OpPower. With Y active
  // it gives "artG(x/y)=".
  if (code == OpAtan2) return name + "(" + other + "/" + active + ")=";
  if (code >= OpPower) return other + name + active + "=";
  return name + "(" + active + ")=";
}

void ReportResult(Calculator& c, OperationCode code, long double value) {
  const std::string text = FormatResult(value);
  SetActiveText(c, text);
  c.window.AppendJournalLine(ResultLabel(code, c.ActiveIsX) + text + " --> " + (c.ActiveIsX ? "x" : "y"));
}

}  // namespace vor::calc
