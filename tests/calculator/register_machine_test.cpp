/*
 * Exercises the register layer of the calculator through a fake window that records every call. It
 * covers choosing the active register, trimming and 27-character writes of register text, reading
 * an operand with its journal echo, refusal with a marker and a warning box, and the overflow
 * fault that escapes before anything is written. The fixture binds one Calculator to one
 * FakeCalcWindow, so each test reads the effects back from the window's texts, journal, boxes and
 * call logs.
 */
#include "calculator/register_machine.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "calculator/arithmetic_fault.h"
#include "tests/support/fake_calc_window.h"

namespace vor::calc {
namespace {

using testing::FakeCalcWindow;

class RegisterMachine : public ::testing::Test {
 protected:
  FakeCalcWindow window_;
  Calculator calc_{window_};

  // Reads the active register; status and value as ReadOperand gives them.
  std::pair<std::int32_t, long double> Read() {
    // These start values are ones no accepted read gives here, so each case's expectations check
    // what ReadOperand actually wrote.
    long double value = -12345;
    std::int32_t status = -1;
    ReadOperand(calc_, value, status);
    return {status, value};
  }
};

TEST_F(RegisterMachine, StartsWithXActive) { EXPECT_TRUE(calc_.ActiveIsX); }

// Each select records the focus first, then black for the chosen register and grey for the other.
TEST_F(RegisterMachine, SelectSetsFocusThenColoursThenFlag) {
  SelectY(calc_);
  EXPECT_FALSE(calc_.ActiveIsX);
  SelectX(calc_);
  EXPECT_TRUE(calc_.ActiveIsX);
  const std::vector<std::string> expected = {
      "FocusRegister(Y)", "SetRegisterColour(Y, black)", "SetRegisterColour(X, grey)",
      "FocusRegister(X)", "SetRegisterColour(X, black)", "SetRegisterColour(Y, grey)",
  };
  EXPECT_EQ(window_.Calls(), expected);
}

TEST_F(RegisterMachine, ActiveTextTrimsOnlyCodePointsUpTo32) {
  // The leading tab, CR, LF, spaces and \x01 are trimmed, as are the trailing space and LF. \x7f
  // is 127, so trimming from the right stops there, and the \x1f inside is kept.
  window_.Type(Register::X, "\t\r\n \x01 2,5 \x1f\x7f \n");
  // The no-break space is the bytes C2 A0, both above 32, so nothing is trimmed.
  window_.Type(Register::Y, "\xc2\xa0 5 \xc2\xa0");  // no-break spaces (U+00A0) stay
  EXPECT_EQ(ActiveText(calc_), "2,5 \x1f\x7f");
  calc_.ActiveIsX = false;
  EXPECT_EQ(ActiveText(calc_), "\xc2\xa0 5 \xc2\xa0");
}

TEST_F(RegisterMachine, SetActiveTextKeepsTheFirst27CharactersWhole) {
  struct Case {
    std::string text, written;
  };
  const std::string ogonek = "ą", twentySix(26, '1');
  std::string twentySevenPolish;
  for (int i = 0; i < 27; ++i) twentySevenPolish += ogonek;
  // Characters are counted by the bytes that start them, but a stray byte counts once. Thirty lone
  // continuation bytes keep 27. In 26 ones followed by E2 82, the E2 is the 27th character and the
  // 82 would be the 28th, so only E2 stays. A three-byte euro sign that would be the 28th
  // character is dropped whole.
  const Case cases[] = {
      {"", ""},
      {"short", "short"},
      {std::string(27, '7'), std::string(27, '7')},
      {std::string(40, '7'), std::string(27, '7')},
      {twentySevenPolish + "ęę", twentySevenPolish},
      {twentySix + "ż" + "ół", twentySix + "ż"},
      {std::string(30, '\x80'), std::string(27, '\x80')},    // damaged text: each stray byte counts once
      {twentySix + "\xe2\x82" + "abc", twentySix + "\xe2"},  // a broken sequence is not a character
      {twentySix + "1\xe2\x82\xac", twentySix + "1"},        // a three-byte euro sign after the limit
  };
  for (const Case& c : cases) {
    SetActiveText(calc_, c.text);
    EXPECT_EQ(window_.Text(Register::X), c.written) << c.text;
  }
  calc_.ActiveIsX = false;
  SetActiveText(calc_, "y");
  EXPECT_EQ(window_.Text(Register::Y), "y");
  // Writing Y leaves X holding the last text written there, and no write adds a journal line.
  EXPECT_EQ(window_.Text(Register::X), twentySix + "1");
  EXPECT_TRUE(window_.Journal().empty());
}

TEST_F(RegisterMachine, AcceptedOperandIsEchoedAsItsCleanedText) {
  struct Case {
    std::string typed, echo;
    long double value;
  };
  const Case cases[] = {
      {"", "0", 0.0L},
      {" \t ", "0", 0.0L},
      {"  2,5  ", "2.5", 2.5L},
      {"3.", "3.", 3.0L},
      {".5", ".5", 0.5L},
      {".", ".", 0.0L},
      {"e7", "e7", 0.0L},
      {"1E+3", "1E+3", 1000.0L},
      {"2.5e-3", "2.5e-3", 0.0025L},
      {"-0", "-0", -0.0L},
      {"1e5120", "1e5120", std::numeric_limits<long double>::infinity()},
  };
  for (const Case& c : cases) {
    window_.Type(Register::X, c.typed);
    const auto [status, value] = Read();
    EXPECT_EQ(status, 0) << c.typed;
    EXPECT_EQ(value, c.value) << c.typed;
    // The echo is the cleaned text: «  2,5  » gives «x=2.5», and the empty text gives «x=0».
    EXPECT_EQ(window_.Journal().back(), "x=" + c.echo);
    EXPECT_EQ(window_.Text(Register::X), c.typed) << "a read never changes the register";
  }
  // Each accepted read adds exactly one journal line.
  EXPECT_EQ(window_.Journal().size(), std::size(cases));
  EXPECT_TRUE(window_.Boxes().empty());
}

TEST_F(RegisterMachine, ReadOfYEchoesWithItsLetter) {
  window_.Type(Register::Y, "123456.789");
  window_.Type(Register::X, "junk");
  calc_.ActiveIsX = false;
  const auto [status, value] = Read();
  EXPECT_EQ(status, 0);
  EXPECT_EQ(value, 123456.789L);
  // Only the active Y register is read; X holds «junk», yet nothing is marked and no box opens.
  EXPECT_EQ(window_.Changes(), std::vector<std::string>{"AppendJournalLine(y=123456.789)"});
}

TEST_F(RegisterMachine, RefusedOperandIsMarkedAndReported) {
  window_.Type(Register::X, "  1,5,3 ");
  window_.Type(Register::Y, "7");
  const auto [status, value] = Read();
  // The status is the 1-based position of the fault in the cleaned text «1.5,3»: the second comma
  // is the 4th character.
  EXPECT_EQ(status, 4);
  // The marker goes onto the trimmed typed text, with its commas as typed, and the register is
  // written before the box opens.
  const std::vector<std::string> expected = {
      "SetRegisterText(X, 1,5,3 Błąd)",
      "ShowWarningBox( Błąd!, Dana nie jest liczbą)",
  };
  EXPECT_EQ(window_.Changes(), expected);
  EXPECT_EQ(window_.Text(Register::Y), "7");
  EXPECT_TRUE(window_.Journal().empty());
}

// The typed reading that the operations use: the value, or nothing once the refusal has run.
TEST_F(RegisterMachine, ActiveOperandIsTheValueOrNothing) {
  window_.Type(Register::X, "2,5");
  EXPECT_EQ(ReadActiveOperand(calc_), std::optional<long double>(2.5L));
  window_.Type(Register::X, "2,5,");
  // The refusal runs inside ReadActiveOperand: the register is marked, the box is shown, and no
  // echo is added.
  EXPECT_EQ(ReadActiveOperand(calc_), std::nullopt);
  EXPECT_EQ(window_.Text(Register::X), "2,5, Błąd");
  EXPECT_EQ(window_.Journal(), std::vector<std::string>{"x=2.5"});
  EXPECT_EQ(window_.Boxes().size(), 1U);
}

TEST_F(RegisterMachine, OverflowingOperandFaultsBeforeAnythingIsWritten) {
  // Each text is finite but lies beyond the largest extended value, so the read faults, and
  // neither the register nor the journal is touched.
  for (const char* text : {"1e4933", "-2e4932", "1e5119"}) {
    window_.Type(Register::X, text);
    try {
      Read();
      ADD_FAILURE() << text << " did not fault";
    } catch (const ArithmeticFault& fault) {
      EXPECT_EQ(fault.Kind(), FaultKind::Overflow);
      EXPECT_STREQ(fault.what(), "Floating point overflow");
    }
    EXPECT_EQ(window_.Text(Register::X), text);
  }
  EXPECT_TRUE(window_.Changes().empty());
}

TEST_F(RegisterMachine, MarkerIsCutWithTheText) {
  struct Case {
    std::string typed, marked;
  };
  const std::string t22(22, 'a'), t25(25, 'a'), t27(27, 'a');
  // " Błąd" is added to the trimmed text and the result is cut to 27 characters. Twenty-two a's
  // leave room for all five marker characters, 25 a's leave room for " B", and 27 a's leave room
  // for none. A text that is already marked gets a second marker.
  const Case cases[] = {
      {" x\t", "x Błąd"}, {t22, t22 + " Błąd"}, {t25, t25 + " B"},
      {t27, t27},         {t27 + "bcd", t27},   {"1x Błąd", "1x Błąd Błąd"},
  };
  for (const Case& c : cases) {
    window_.Type(Register::X, c.typed);
    FailActive(calc_, NotANumber);
    EXPECT_EQ(window_.Text(Register::X), c.marked) << c.typed;
  }
  EXPECT_EQ(window_.Boxes().size(), std::size(cases)) << "the box is shown even when no marker is visible";
}

TEST_F(RegisterMachine, FailActiveMarksTheDesignatedRegisterOnly) {
  window_.Type(Register::X, "x");
  window_.Type(Register::Y, "y");
  calc_.ActiveIsX = false;
  FailActive(calc_, NumberTooLarge);
  // Each FailActive appends another marker, here to Y, since Y is active.
  FailActive(calc_, NumberTooLarge);
  EXPECT_EQ(window_.Text(Register::Y), "y Błąd Błąd");
  EXPECT_EQ(window_.Text(Register::X), "x");
  EXPECT_EQ(window_.Boxes().back().text, "Liczba jest za duża");
}

TEST_F(RegisterMachine, RegisterIsMarkedBeforeTheBoxOpens) {
  window_.Type(Register::X, "abc");
  std::string shownWhileOpen;
  // The hook runs when the box opens, so it captures the register text at that moment.
  window_.onWarningBox = [&](const FakeCalcWindow::Box&) { shownWhileOpen = window_.Text(Register::X); };
  FailActive(calc_, ZeroNumber);
  EXPECT_EQ(shownWhileOpen, "abc Błąd");
}

TEST_F(RegisterMachine, ShowErrorMessageTextsAndCaption) {
  const char* const messages[] = {
      "???",
      "Dana nie jest liczbą",
      "Liczba jest ujemna",
      "Liczba jest równa 0",
      "Liczba jest za mała",
      "Liczba jest za duża",
      "Dzielenie przez zero",
      "Liczba podnoszona do potęgi jest ujemna",
      "???",
  };
  for (int code = 0; code <= 8; ++code) ShowErrorMessage(calc_, code);
  ShowErrorMessage(calc_, 255);
  ASSERT_EQ(window_.Boxes().size(), 10U);
  for (int code = 0; code <= 8; ++code) {
    EXPECT_EQ(window_.Boxes()[code].caption, " Błąd!");
    EXPECT_EQ(window_.Boxes()[code].text, messages[code]) << code;
  }
  EXPECT_EQ(window_.Boxes()[9].text, "???");
  // ShowErrorMessage only opens a box, so ten calls give exactly ten changes.
  EXPECT_EQ(window_.Changes().size(), 10U) << "the box alone; no register, no journal";
}

}  // namespace
}  // namespace vor::calc
