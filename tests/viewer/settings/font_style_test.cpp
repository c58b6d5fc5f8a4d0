/*
 * Checks that FontStyleFromBits reads bits 1, 2, 4 and 8 as bold, italic, underline and strike-out
 * and ignores all higher bits. It also checks that FontStyleToBits turns each of the 16 styles
 * back into its own bits.
 */
#include "viewer/settings/font_style.h"

#include <gtest/gtest.h>

namespace vor::viewer {
namespace {

TEST(FontStyle, FromBits) {
  const std::pair<std::uint8_t, FontStyleSet> table[] = {
      {0, {}},
      {1, {.bold = true}},
      {2, {.italic = true}},
      {3, {.bold = true, .italic = true}},
      {4, {.underline = true}},
      {8, {.strikeOut = true}},
      {15, {true, true, true, true}},
      {16, {}},  // higher bits carry no style
      {0xF5, {.bold = true, .underline = true}},
  };
  for (const auto& [bits, style] : table) EXPECT_EQ(FontStyleFromBits(bits), style) << int(bits);
}

TEST(FontStyle, ToBitsIsTheInverseForEveryStyle) {
  for (std::uint8_t bits = 0; bits < 16; ++bits) EXPECT_EQ(FontStyleToBits(FontStyleFromBits(bits)), bits);
  // 16 has only a high bit set, so its style is empty and converts back to 0.
  EXPECT_EQ(FontStyleToBits(FontStyleFromBits(16)), 0);
}

}  // namespace
}  // namespace vor::viewer
