// Any calculator operation on any two register texts, either register active, any
// angle measure: it ends in exactly one of a result, a refusal or an arithmetic
// fault, each with exactly the traces the user may see, and the active register is
// the same afterwards.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "calculator/arithmetic_fault.h"
#include "calculator/binary_operations.h"
#include "calculator/calc_error.h"
#include "calculator/calculator.h"
#include "calculator/number_text.h"
#include "calculator/register_machine.h"
#include "calculator/report_result.h"
#include "calculator/unary_operations.h"
#include "calculator/utf8_text.h"
#include "fuzz/fuzz_check.h"
#include "tests/support/fake_calc_window.h"

namespace {

using vor::calc::Register;
using vor::fuzzing::Require;

// One operation as the harness drives it. It holds the function to call, the code ResultLabel
// turns into the journal label, and whether the operation reads both registers, which sets how
// many echo lines may appear.
struct Operation {
  void (*run)(vor::calc::Calculator&);
  vor::calc::OperationCode code;
  bool twoOperands;
};

// Holds nine one-operand and six two-operand operations. The fuzzer picks one by index, so
// reordering the table changes what existing inputs exercise.
constexpr std::array<Operation, 15> kOperations = {{
    {vor::calc::Sine, vor::calc::OpSin, false},
    {vor::calc::Cosine, vor::calc::OpCos, false},
    {vor::calc::Tangent, vor::calc::OpTan, false},
    {vor::calc::ArcTangent, vor::calc::OpAtan, false},
    {vor::calc::NaturalLogarithm, vor::calc::OpLn, false},
    {vor::calc::Exponential, vor::calc::OpExp, false},
    {vor::calc::SquareRoot, vor::calc::OpSqrt, false},
    {vor::calc::Square, vor::calc::OpSqr, false},
    {vor::calc::Reciprocal, vor::calc::OpRecip, false},
    {vor::calc::PowerOperands, vor::calc::OpPower, true},
    {vor::calc::MultiplyOperands, vor::calc::OpMul, true},
    {vor::calc::DivideOperands, vor::calc::OpDiv, true},
    {vor::calc::AddOperands, vor::calc::OpAdd, true},
    {vor::calc::SubtractOperands, vor::calc::OpSub, true},
    {vor::calc::Atan2Operands, vor::calc::OpAtan2, true},
}};

Register Other(Register r) { return r == Register::X ? Register::Y : Register::X; }

// Echo lines are the operand lines journalled before a computation, recognised by their prefix
// alone.
bool IsEchoLine(const std::string& line) { return line.starts_with("x=") || line.starts_with("y="); }

// The journal may hold only echo lines, at most one per operand.
void RequireOnlyEchoLines(const std::vector<std::string>& journal, const Operation& op) {
  // A one-operand operation may echo at most one register, and a two-operand one at most two.
  Require(journal.size() <= (op.twoOperands ? 2U : 1U), "too many journal lines");
  for (const std::string& line : journal) Require(IsEchoLine(line), "a journal line other than an echo", line);
}

// The text a refusal leaves in a register: the old text trimmed of control and blank characters,
// with the error marker appended, then cut to RegisterTextLimit characters. The cut can remove the
// marker entirely.
std::string Marked(const std::string& text) {
  return vor::calc::FirstCharacters(
      std::string(vor::calc::TrimControlAndBlank(text)) + std::string(vor::calc::kErrorMarker),
      vor::calc::RegisterTextLimit);
}

void RequireRefusal(const vor::calc::testing::FakeCalcWindow& window, const Operation& op, Register active,
                    const std::string& x, const std::string& y) {
  const vor::calc::testing::FakeCalcWindow::Box& box = window.Boxes().front();
  Require(box.caption == vor::calc::kErrorCaption, "refusal caption", box.caption);
  int code = 0;
  // Finds the refusal code by matching the box text against every message from NotANumber to
  // NegativePowerBase. Zero means no message matched.
  for (int c = vor::calc::NotANumber; c <= vor::calc::NegativePowerBase; ++c) {
    if (box.text == vor::calc::CalcErrorMessage(c)) code = c;
  }
  Require(code != 0, "unknown refusal message", box.text);
  const bool xChanged = window.Text(Register::X) != x;
  const bool yChanged = window.Text(Register::Y) != y;
  // A marker can be cut away entirely when the text fills the register already.
  Require(!(xChanged && yChanged), "a refusal changed both registers");
  // Only NotANumber on a two-operand operation may mark the inactive register, and only when that
  // register's own text fails to parse; every other refusal marks the active register. For
  // example, with X active and Y holding unparsable text, Y is marked.
  const Register marked = code != vor::calc::NotANumber || !op.twoOperands                     ? active
                          : vor::calc::ParseOperand(active == Register::X ? y : x).status != 0 ? Other(active)
                                                                                               : active;
  Require(code == vor::calc::NotANumber || marked == active, "an operation refused the other register");
  const std::string& before = marked == Register::X ? x : y;
  Require(window.Text(marked) == Marked(before), "marker", window.Text(marked));
  Require(window.Text(Other(marked)) == (marked == Register::X ? y : x), "the unmarked register changed");
  RequireOnlyEchoLines(window.Journal(), op);
}

void RequireResult(const vor::calc::testing::FakeCalcWindow& window, const Operation& op, Register active,
                   const std::string& x, const std::string& y) {
  const std::vector<std::string>& journal = window.Journal();
  Require(!journal.empty(), "a result without a result line");
  const std::string& line = journal.back();
  const bool activeIsX = active == Register::X;
  const std::string label = vor::calc::ResultLabel(op.code, activeIsX);
  const std::string tail = std::string(" --> ") + (activeIsX ? "x" : "y");
  Require(line.starts_with(label) && line.ends_with(tail), "result line", line);
  // The value text lies between the label and the tail. With a 4-character label and the
  // 6-character tail " --> x", a 20-character line gives the 10 characters starting at index 4.
  const std::string shown = line.substr(label.size(), line.size() - label.size() - tail.size());
  Require(window.Text(active) == shown, "register and result line differ", shown);
  // The limit of 21 allows for a minus sign ahead of the 20 characters a positive value text may
  // take.
  Require(shown.size() <= 21, "value text too long", shown);
  Require(shown.find("NaN") == std::string::npos, "an operation handed over a not-a-number");
  Require(window.Text(Other(active)) == (activeIsX ? y : x), "the other register changed");
  RequireOnlyEchoLines(std::vector<std::string>(journal.begin(), journal.end() - 1), op);
  // There must be exactly one echo per operand before the result line, which makes two lines for
  // one-operand operations and three for two-operand ones.
  Require(journal.size() == (op.twoOperands ? 3U : 2U), "a result needs every echo line");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  // The input is read in this order: operation index, active register, angle measure from -1 to 2,
  // up to 64 bytes of X text, then all remaining bytes as the Y text.
  const Operation& op = kOperations[in.ConsumeIntegralInRange<std::size_t>(0, kOperations.size() - 1)];
  const Register active = in.ConsumeBool() ? Register::X : Register::Y;
  const int measure = in.ConsumeIntegralInRange(-1, 2);
  const std::string x = in.ConsumeRandomLengthString(64);
  const std::string y = in.ConsumeRemainingBytesAsString();

  vor::calc::testing::FakeCalcWindow window;
  window.Type(Register::X, x);
  window.Type(Register::Y, y);
  window.SelectAngleIndex(measure);
  vor::calc::Calculator c(window);
  c.ActiveIsX = active == Register::X;

  bool faulted = false;
  // An ArithmeticFault escaping the operation is an accepted outcome and is checked below. Any
  // other exception ends the run.
  try {
    op.run(c);
  } catch (const vor::calc::ArithmeticFault&) {
    faulted = true;
  }
  // The active register must not change, whatever the outcome.
  Require(c.ActiveIsX == (active == Register::X), "the active register changed");
  Require(window.Boxes().size() <= 1, "more than one message box");
  // The three outcomes exclude each other. A fault must leave no box and both registers untouched,
  // one box means a refusal, and no box means a result.
  if (faulted) {
    Require(window.Boxes().empty(), "a fault after a message box");
    Require(window.Text(Register::X) == x && window.Text(Register::Y) == y, "a fault wrote a register");
    RequireOnlyEchoLines(window.Journal(), op);
  } else if (!window.Boxes().empty()) {
    RequireRefusal(window, op, active, x, y);
  } else {
    RequireResult(window, op, active, x, y);
  }
  return 0;
}
