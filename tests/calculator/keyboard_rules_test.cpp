// The keyboard rules fed with key-down / character / key-up sequences as the
// window delivers them, checking what the focused control would receive.
#include "calculator/keyboard_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vor::calc {
namespace {

// Stands in for the window's actions: it logs each call by name, and it can mimic an operation
// that opens and then closes a modal box.
struct RecordingActions : KeyboardActions {
  std::vector<std::string> log;
  KeyboardState* state = nullptr;
  bool showBoxInOperations = false;  // an operation refuses its input with a modal box

  // With showBoxInOperations set, it calls ModalBoxClosed on the shared state, as a closing box
  // would. state is set in SetUp before any test feeds events.
  void Operation(const char* name) {
    log.emplace_back(name);
    if (showBoxInOperations) ModalBoxClosed(*state);
  }
  void MultiplyOperands() override { Operation("mul"); }
  void AddOperands() override { Operation("add"); }
  void SubtractOperands() override { Operation("sub"); }
  void DivideOperands() override { Operation("div"); }
  void CloseWindow() override { log.emplace_back("close"); }
  void FocusRegisterY() override { log.emplace_back("focusY"); }
};

// One key event as the window hands it over.
struct Ev {
  // Down and Up carry a virtual-key code; Char carries a typed character.
  enum Kind { Down, Char, Up } kind;
  char32_t value;
};
Ev Down(char32_t vk) { return {Ev::Down, vk}; }
Ev Char(char32_t c) { return {Ev::Char, c}; }
Ev Up(char32_t vk) { return {Ev::Up, vk}; }

constexpr char32_t kVkOther = 255;  // any key the rules do not name (letters, main-keyboard "*")

// What reached the focused control: key-downs and key-ups that were not consumed
// ("d<code>", "u<code>") and the typed characters.
struct Outcome {
  std::string typed;
  std::vector<std::string> passedKeys;
};

class KeyboardRulesTest : public ::testing::Test {
 protected:
  void SetUp() override { actions_.state = &state_; }

  // The rules work in place. FormKeyPress may rewrite the character or replace it with
  // kSwallowedChar, and FormKeyDown or FormKeyUp may replace the key with kConsumedKey. Only what
  // survives is recorded.
  Outcome Feed(const std::vector<Ev>& events) {
    Outcome out;
    for (const Ev& e : events) {
      if (e.kind == Ev::Char) {
        char32_t c = e.value;
        FormKeyPress(state_, c);
        if (c != kSwallowedChar) out.typed += static_cast<char>(c);
        continue;
      }
      std::uint16_t key = static_cast<std::uint16_t>(e.value);
      if (e.kind == Ev::Down)
        FormKeyDown(state_, actions_, key);
      else
        FormKeyUp(state_, key);
      if (key != kConsumedKey) out.passedKeys.push_back((e.kind == Ev::Down ? "d" : "u") + std::to_string(key));
    }
    return out;
  }

  KeyboardState state_;
  RecordingActions actions_;
};

TEST_F(KeyboardRulesTest, StartsWithNothingPending) { EXPECT_FALSE(KeyboardState{}.NumpadPending); }

struct OperatorCase {
  std::uint16_t vk;
  char32_t ch;
  const char* operation;
};

class KeypadOperatorTest : public KeyboardRulesTest, public ::testing::WithParamInterface<OperatorCase> {};

// A keypad operator runs its action on the key-down and swallows the character it produces, and
// the key-up clears NumpadPending.
TEST_P(KeypadOperatorTest, RunsItsOperationAndTypesNothing) {
  const OperatorCase p = GetParam();
  const Outcome out = Feed({Down(p.vk), Char(p.ch), Up(p.vk)});
  EXPECT_EQ(out.typed, "");
  EXPECT_TRUE(out.passedKeys.empty());
  EXPECT_EQ(actions_.log, std::vector<std::string>{p.operation});
  EXPECT_FALSE(state_.NumpadPending);
}

// Auto-repeat sends a key-down and a character for each repeat, and each key-down runs the
// operation again. NumpadPending stays set until the single key-up.
TEST_P(KeypadOperatorTest, HeldDownRepeatsTheOperationUntilTheSingleKeyUp) {
  const OperatorCase p = GetParam();
  const Outcome out = Feed({Down(p.vk), Char(p.ch), Down(p.vk), Char(p.ch), Down(p.vk), Char(p.ch)});
  EXPECT_EQ(out.typed, "");
  EXPECT_EQ(actions_.log, (std::vector<std::string>{p.operation, p.operation, p.operation}));
  EXPECT_TRUE(state_.NumpadPending);
  Feed({Up(p.vk)});
  EXPECT_FALSE(state_.NumpadPending);
}

// The same character after a key the rules do not name is typed and both key events pass, so only
// the keypad key triggers an operation.
TEST_P(KeypadOperatorTest, TheSameCharacterFromTheMainKeyboardIsTyped) {
  const OperatorCase p = GetParam();
  const Outcome out = Feed({Down(kVkOther), Char(p.ch), Up(kVkOther)});
  EXPECT_EQ(out.typed, std::string(1, static_cast<char>(p.ch)));
  EXPECT_EQ(out.passedKeys, (std::vector<std::string>{"d255", "u255"}));
  EXPECT_TRUE(actions_.log.empty());
}

INSTANTIATE_TEST_SUITE_P(FourOperators, KeypadOperatorTest,
                         ::testing::Values(OperatorCase{VkMultiply, U'*', "mul"}, OperatorCase{VkAdd, U'+', "add"},
                                           OperatorCase{VkSubtract, U'-', "sub"}, OperatorCase{VkDivide, U'/', "div"}),
                         [](const auto& info) { return std::string(info.param.operation); });

// The keypad decimal key types a point whether the layout gives a comma or a point, while its own
// key events still reach the control.
TEST_F(KeyboardRulesTest, KeypadDecimalTypesAPointWhateverTheLayoutGives) {
  for (const char32_t layoutChar : {U',', U'.'}) {
    const Outcome out = Feed({Down(VkDecimal), Char(layoutChar), Up(VkDecimal)});
    EXPECT_EQ(out.typed, ".");
    EXPECT_EQ(out.passedKeys, (std::vector<std::string>{"d110", "u110"}));
    EXPECT_FALSE(state_.NumpadPending);
  }
}

TEST_F(KeyboardRulesTest, MainKeyboardCommaStaysAComma) {
  EXPECT_EQ(Feed({Down(kVkOther), Char(U','), Up(kVkOther)}).typed, ",");
}

// While keypad + is held, NumpadPending makes a main-keyboard * vanish and turns a comma into a
// point, which also clears the flag. The later - is therefore typed as usual, and only the keypad
// key ran an operation.
TEST_F(KeyboardRulesTest, WhileAKeypadOperatorIsHeldMainKeyboardOperatorsAreSwallowedAndACommaBecomesAPoint) {
  const Outcome out = Feed({Down(VkAdd), Char(U'+'),                   //
                            Down(kVkOther), Char(U'*'), Up(kVkOther),  // swallowed
                            Down(kVkOther), Char(U','), Up(kVkOther),  // becomes "." and clears
                            Down(kVkOther), Char(U'-'), Up(kVkOther),  // typed again
                            Up(VkAdd)});
  EXPECT_EQ(out.typed, ".-");
  EXPECT_EQ(actions_.log, std::vector<std::string>{"add"});
}

TEST_F(KeyboardRulesTest, EscapeIsConsumedAndClosesTheWindow) {
  const Outcome out = Feed({Down(VkEscape)});
  EXPECT_TRUE(out.passedKeys.empty());
  EXPECT_EQ(actions_.log, std::vector<std::string>{"close"});
}

// Tab both aims focus at register Y and passes its key events on, unlike Escape, which is
// consumed.
TEST_F(KeyboardRulesTest, TabAimsAtRegisterYAndStillReachesTheControl) {
  const Outcome out = Feed({Down(VkTab), Up(VkTab)});
  EXPECT_EQ(actions_.log, std::vector<std::string>{"focusY"});
  EXPECT_EQ(out.passedKeys, (std::vector<std::string>{"d9", "u9"}));
}

TEST_F(KeyboardRulesTest, OtherKeysAndCharactersPassUntouched) {
  // Feed stores each character as one byte, so a, ł and backspace give a typed size of three.
  const Outcome out = Feed({Down(U'A'), Char(U'a'), Up(U'A'), Char(U'ł'), Char(U'\b')});
  EXPECT_EQ(out.passedKeys, (std::vector<std::string>{"d65", "u65"}));
  EXPECT_EQ(out.typed.size(), 3u);
  EXPECT_TRUE(actions_.log.empty());
}

// A refused keypad operation shows a modal box, which takes the key's release.
// Without clearing the flag as the box closes, the user's next "*" or "," typed on
// the main keyboard would be swallowed or changed.
TEST_F(KeyboardRulesTest, ABoxOpenedByAKeypadOperationDoesNotEatTheNextTypedOperator) {
  // Only a key-down is fed: the operation runs, its box closes through ModalBoxClosed, and no
  // key-up ever arrives.
  actions_.showBoxInOperations = true;
  Feed({Down(VkDivide)});  // its release went to the box
  EXPECT_FALSE(state_.NumpadPending);
  const Outcome out = Feed({Down(kVkOther), Char(U'/'), Up(kVkOther), Down(kVkOther), Char(U','), Up(kVkOther)});
  EXPECT_EQ(out.typed, "/,");
}

}  // namespace
}  // namespace vor::calc
