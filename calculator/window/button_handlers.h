#pragma once
// What each of the calculator's buttons does when clicked or reached by its
// accelerator; the keypad's operator keys run the same four arithmetic handlers.
// An ArithmeticFault escapes to the caller, which shows it.
#include "calculator/calculator.h"

class QWidget;

namespace vor::calc {

// What a click may act on: the engine, and the journal for the Mem button.
struct ClickTarget {
  Calculator& calc;
  QWidget& journal;
};

using ClickHandler = void (*)(const ClickTarget&);

void Button_XClick(const ClickTarget& t);
void Button_YClick(const ClickTarget& t);
void Mem_BtnClick(const ClickTarget& t);  // focus to the journal; the active register stays
void Pi_BtnClick(const ClickTarget& t);
void Sinus_BtnClick(const ClickTarget& t);
void Cosinus_BtnClick(const ClickTarget& t);
void Tangens_BtnClick(const ClickTarget& t);
void ArcTan_BtnClick(const ClickTarget& t);
void Log_BtnClick(const ClickTarget& t);
void Exp_BtnClick(const ClickTarget& t);
void Sqrt_BtnClick(const ClickTarget& t);
void Sqr_BtnClick(const ClickTarget& t);
void Recip_BtnClick(const ClickTarget& t);
void Power_BtnClick(const ClickTarget& t);
void Atan2_BtnClick(const ClickTarget& t);
void Dodaj_BtnClick(const ClickTarget& t);
void Odejmij_BtnClick(const ClickTarget& t);
void Mnoz_BtnClick(const ClickTarget& t);
void Dziel_BtnClick(const ClickTarget& t);

}  // namespace vor::calc
