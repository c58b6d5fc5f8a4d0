/*
 * Holds the static tables that the other window files read: one row per button, one row per other
 * tab stop, and TabOrder, which merges the two by tabPosition. The arrays last for the whole
 * program, so the spans and row pointers handed out never dangle. Across both tables the 23 tab
 * positions run from 0 to 22, each used once.
 */
#include "calculator/window/calculator_buttons.h"

#include <algorithm>
#include <utility>

namespace vor::calc {

namespace {

// Short names that keep each row of the table compact.
constexpr auto kNoPicture = std::nullopt;
constexpr const char* kAsShown = nullptr;  // a screen reader reads the caption
constexpr PictureSide kLeft = PictureSide::Left;
constexpr PictureSide kRight = PictureSide::Right;

// Function buttons are 41 x 33, in rows 40 pixels apart inside their frames.
constexpr QRect KeyPlace(int left, int top) { return {left, top, 41, 33}; }

// Row order is only the order of creation; tabPosition sets the Tab order. The face member is left
// out of every row but Pi_Btn, so it defaults to Window.
const CalculatorButton kButtons[] = {
    // Top row: memory and pi; the register rows: X and Y.
    {"Mem_Btn", "&Mem", kAsShown, kNoPicture, kLeft, KeyPlace(184, 8), "Przejście do okna pamięci", 'M', 21,
     &Mem_BtnClick},
    {"Pi_Btn", "&π", kAsShown, kNoPicture, kLeft, KeyPlace(232, 8), "Wstawianie wartości  pi", 'P', 20, &Pi_BtnClick,
     CaptionFace::Pi},
    {"Button_X", "&X", kAsShown, kNoPicture, kLeft, {5, 46, 28, 25}, "Przejście do okna X", 'X', 18, &Button_XClick},
    {"Button_Y", "&Y", kAsShown, kNoPicture, kLeft, {5, 75, 28, 25}, "Przejście do okna Y", 'Y', 19, &Button_YClick},
    // Operations of one argument.
    {"Sinus_Btn", "&Sin", kAsShown, kNoPicture, kLeft, KeyPlace(16, 120), "Sinus:  sin(x)  lub sin(y)", 'S', 2,
     &Sinus_BtnClick},
    {"Cosinus_Btn", "&Cos", kAsShown, kNoPicture, kLeft, KeyPlace(64, 120), "Cosinus: cos(x)  lub cos(y)", 'C', 3,
     &Cosinus_BtnClick},
    {"Tangens_Btn", "&Tan", kAsShown, kNoPicture, kLeft, KeyPlace(112, 120), "Tangens tg(x); tg(y)", 'T', 4,
     &Tangens_BtnClick},
    {"ArcTan_Btn", "&Atan", kAsShown, kNoPicture, kLeft, KeyPlace(16, 160), "Arcus tangens  arctg(x)  lub arctg(y)",
     'A', 5, &ArcTan_BtnClick},
    {"Log_Btn", "&Ln", kAsShown, kNoPicture, kLeft, KeyPlace(64, 160), "Logarytm naturalny ln(x); ln(y)", 'L', 6,
     &Log_BtnClick},
    {"Exp_Btn", "&Exp", kAsShown, kNoPicture, kLeft, KeyPlace(112, 160), "funkcja wykładnicza exp(x);  exp(y)", 'E', 7,
     &Exp_BtnClick},
    {"Sqr_Btn", "  &D", "Kwadrat", ButtonPicture::Sqr, kRight, KeyPlace(64, 200), "Podnoszenie do kwadratu  x lub y",
     'D', 9, &Sqr_BtnClick},
    {"Sqrt_Btn", "&Z", "Pierwiastek kwadratowy", ButtonPicture::Sqrt, kLeft, KeyPlace(16, 200),
     "Pierwiastek kwadratowy  x lub y", 'Z', 8, &Sqrt_BtnClick},
    {"Recip_Btn", "&V", "Odwrotność", ButtonPicture::Recip, kLeft, KeyPlace(112, 200), "Odwrotność  1/x; lub 1/y", 'V',
     10, &Recip_BtnClick},
    // Operations of two arguments; the four arithmetic ones have the keypad instead of a letter.
    {"Power_Btn", "&W", "Potęga", ButtonPicture::Power, kRight, KeyPlace(176, 120),
     "Podnoszenie do potęgi  x^y lub y^x", 'W', 11, &Power_BtnClick},
    {"Atan2_Btn", "art&G", kAsShown, kNoPicture, kLeft, KeyPlace(224, 120), "arctg(x/y)  lub  arctg(x/y)", 'G', 12,
     &Atan2_BtnClick},
    {"Mnoz_Btn", "", "Mnożenie", ButtonPicture::Mnoz, kLeft, KeyPlace(224, 160), "Mnożenie  x*y", 0, 14,
     &Mnoz_BtnClick},
    {"Dziel_Btn", "", "Dzielenie", ButtonPicture::Dziel, kLeft, KeyPlace(176, 160), "Dzielenie x/y lub y/x", 0, 13,
     &Dziel_BtnClick},
    {"Dodaj_Btn", "", "Dodawanie", ButtonPicture::Dodaj, kLeft, KeyPlace(224, 200), "Dodawanie  x+y", 0, 16,
     &Dodaj_BtnClick},
    {"Odejmij_Btn", "", "Odejmowanie", ButtonPicture::Odejmij, kLeft, KeyPlace(176, 200), "Odejmowanie  x-y lub y-x", 0,
     15, &Odejmij_BtnClick},
};

// X_Panel and Y_Panel have fixed spoken names and are labelled by their buttons. Memo is named by
// Label1's caption, and RadDeg has only its letter K.
const OtherTabStop kOtherTabStops[] = {
    {"X_Panel", 0, 0, "Rejestr X", "Button_X"},
    {"Y_Panel", 1, 0, "Rejestr Y", "Button_Y"},
    {"Memo", 17, 0, kAsShown, "Label1"},  // the journal is read by its caption
    {"RadDeg", 22, 'K', kAsShown, nullptr},
};

}  // namespace

std::span<const CalculatorButton> CalculatorButtons() { return kButtons; }

std::span<const OtherTabStop> OtherTabStops() { return kOtherTabStops; }

std::vector<std::string> TabOrder() {
  std::vector<std::pair<int, std::string>> stops;
  for (const CalculatorButton& b : kButtons) stops.emplace_back(b.tabPosition, b.name);
  for (const OtherTabStop& s : kOtherTabStops) stops.emplace_back(s.tabPosition, s.name);
  // Pairs sort by position first, and names only break ties. X_Panel (0), Y_Panel (1) and
  // Sinus_Btn (2) start the order, and RadDeg (22) ends it.
  std::sort(stops.begin(), stops.end());
  std::vector<std::string> names;
  for (auto& stop : stops) names.push_back(std::move(stop.second));
  return names;
}

}  // namespace vor::calc
