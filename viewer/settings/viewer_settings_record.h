#pragma once
// The viewer's persisted font and window bounds, as the settings file keeps them.
#include <cstdint>
#include <string>

namespace vor::viewer {

struct ViewerSettingsRecord {
  std::uint8_t FontCharset = 238;     // East European
  std::uint32_t FontColor = 0;        // black; never stored
  std::int32_t FontHeight = -11;      // negative: character height in pixels
  std::string FontName = "Fixedsys";  // Windows-1250 bytes
  std::int32_t FontSize = 9;          // points
  std::uint8_t FontStyle = 0;         // style bits (font_style.h)
  std::int32_t WindowWidth = 640;
  std::int32_t WindowHeight = 480;
  std::int32_t WindowLeft = 0;
  std::int32_t WindowTop = 0;
  friend bool operator==(const ViewerSettingsRecord&, const ViewerSettingsRecord&) = default;
};

}  // namespace vor::viewer
