#include "viewer/window/window_bounds.h"

#include <QScreen>
#include <algorithm>

namespace vor::viewer {
namespace {

// No window is larger than the whole desktop, as on the system the settings file
// comes from, which limits a window's size to about its screens. A damaged file's
// sizes (up to 2^31 - 1) would otherwise ask for a window buffer of terabytes.
QSize LargestWindowSize(const QWidget& window) {
  const QScreen* screen = window.screen();
  return screen ? screen->virtualSize() : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

}  // namespace

QMargins FrameMarginsOf(const QWidget& window) {
  const QRect frame = window.frameGeometry();
  const QRect client = window.geometry();
  return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
          frame.bottom() - client.bottom()};
}

WindowBounds NormalBoundsOf(const QWidget& window, const QMargins& normalFrame) {
  // Qt keeps the client area a maximised window returns to; for a window in
  // its normal state that is its client area.
  const QRect client = window.normalGeometry().isValid() ? window.normalGeometry() : window.geometry();
  return {.left = client.left() - normalFrame.left(),
          .top = client.top() - normalFrame.top(),
          .width = client.width(),
          .height = client.height()};
}

void SetWindowBounds(QWidget& window, const WindowBounds& bounds) {
  const QSize largest = LargestWindowSize(window);
  window.resize(std::clamp(bounds.width, 0, largest.width()), std::clamp(bounds.height, 0, largest.height()));
  window.move(bounds.left, bounds.top);  // a top-level window moves by its frame
}

}  // namespace vor::viewer
