/*
 * Converts between the stored style byte and FontStyleSet, one flag per bit. Bits above 8 are
 * never read, so a round trip through both functions clears them.
 */
#include "viewer/settings/font_style.h"

namespace vor::viewer {

namespace {
constexpr std::uint8_t kBoldBit = 1;
constexpr std::uint8_t kItalicBit = 2;
constexpr std::uint8_t kUnderlineBit = 4;
constexpr std::uint8_t kStrikeOutBit = 8;
}  // namespace

FontStyleSet FontStyleFromBits(std::uint8_t bits) {
  return FontStyleSet{
      .bold = (bits & kBoldBit) != 0,
      .italic = (bits & kItalicBit) != 0,
      .underline = (bits & kUnderlineBit) != 0,
      .strikeOut = (bits & kStrikeOutBit) != 0,
  };
}

std::uint8_t FontStyleToBits(FontStyleSet style) {
  // Each set flag contributes its bit; bold with underline gives 1 | 4 = 5.
  return static_cast<std::uint8_t>((style.bold ? kBoldBit : 0) | (style.italic ? kItalicBit : 0) |
                                   (style.underline ? kUnderlineBit : 0) | (style.strikeOut ? kStrikeOutBit : 0));
}

}  // namespace vor::viewer
