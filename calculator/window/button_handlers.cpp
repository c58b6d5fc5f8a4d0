/*
 * Maps each button to one call: an engine operation on the ClickTarget's Calculator, or for Mem a
 * focus change to the journal. Each handler is a free function, so the button table can store it
 * as a ClickHandler pointer. Register selection, pi entry, the nine one-operand functions and the
 * six two-operand operations each get exactly one handler.
 */
#include "calculator/window/button_handlers.h"

#include <QWidget>

#include "calculator/binary_operations.h"
#include "calculator/register_machine.h"
#include "calculator/unary_operations.h"

namespace vor::calc {

void Button_XClick(const ClickTarget& t) { SelectX(t.calc); }
void Button_YClick(const ClickTarget& t) { SelectY(t.calc); }
void Mem_BtnClick(const ClickTarget& t) { t.journal.setFocus(Qt::OtherFocusReason); }
void Pi_BtnClick(const ClickTarget& t) { EnterPi(t.calc); }
void Sinus_BtnClick(const ClickTarget& t) { Sine(t.calc); }
void Cosinus_BtnClick(const ClickTarget& t) { Cosine(t.calc); }
void Tangens_BtnClick(const ClickTarget& t) { Tangent(t.calc); }
void ArcTan_BtnClick(const ClickTarget& t) { ArcTangent(t.calc); }
void Log_BtnClick(const ClickTarget& t) { NaturalLogarithm(t.calc); }
void Exp_BtnClick(const ClickTarget& t) { Exponential(t.calc); }
void Sqrt_BtnClick(const ClickTarget& t) { SquareRoot(t.calc); }
void Sqr_BtnClick(const ClickTarget& t) { Square(t.calc); }
void Recip_BtnClick(const ClickTarget& t) { Reciprocal(t.calc); }
void Power_BtnClick(const ClickTarget& t) { PowerOperands(t.calc); }
void Atan2_BtnClick(const ClickTarget& t) { Atan2Operands(t.calc); }
void Dodaj_BtnClick(const ClickTarget& t) { AddOperands(t.calc); }
void Odejmij_BtnClick(const ClickTarget& t) { SubtractOperands(t.calc); }
void Mnoz_BtnClick(const ClickTarget& t) { MultiplyOperands(t.calc); }
void Dziel_BtnClick(const ClickTarget& t) { DivideOperands(t.calc); }

}  // namespace vor::calc
