#pragma once
// The calculator's buttons, each declared once: the window creates them, routes
// their clicks, sets the tab order, reads the accelerator letters and tells a
// screen reader their names from here.
#include <QRect>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "calculator/window/bitmap_button.h"
#include "calculator/window/button_handlers.h"
#include "calculator/window/button_pictures.h"

namespace vor::calc {

// The Pi button shows the Greek letter in a face of its own.
enum class CaptionFace { Window, Pi };

struct CalculatorButton {
  const char* name;        // the object name
  const char* caption;     // UTF-8; "&" marks the underlined letter; empty for a picture alone
  const char* spokenName;  // UTF-8, what a screen reader calls it; null: the caption as shown
  std::optional<ButtonPicture> picture;
  PictureSide pictureSide;
  QRect place;       // in client pixels
  const char* hint;  // UTF-8
  char accelerator;  // 'A'..'Z': Alt with it anywhere, alone on a button; 0 for none
  int tabPosition;   // 0-based, shared with the controls of OtherTabStops()
  ClickHandler click;
  CaptionFace face = CaptionFace::Window;
};

// The window's other controls that Tab reaches (RadDeg stands for its selected
// option), with the angle selector's accelerator letter and the control whose
// caption labels each one for a screen reader.
struct OtherTabStop {
  const char* name;
  int tabPosition;
  char accelerator;        // 0 for none
  const char* spokenName;  // UTF-8; null: the labelling control's caption as shown, or the control's own
  const char* labelledBy;  // the control whose caption names it; null for none
};

std::span<const CalculatorButton> CalculatorButtons();
std::span<const OtherTabStop> OtherTabStops();

// Every tab stop's name, in tab order.
std::vector<std::string> TabOrder();

}  // namespace vor::calc
