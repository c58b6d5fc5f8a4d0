#pragma once
// A top-level window's bounds as the settings file keeps them: the size of
// its client area (the window without the desktop's frame) and the top-left
// corner of its frame. The client area's size is the program's own and is
// set and read alike on every desktop, whatever frame the desktop draws
// around it; the frame's corner is where a desktop places a window. All in
// Qt's device-independent pixels, so the numbers stay the same at any scale.
#include <QMargins>
#include <QWidget>

namespace vor::viewer {

struct WindowBounds {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const WindowBounds&, const WindowBounds&) = default;
};

// The desktop's frame around the window's client area, as far as it is known
// (none before the desktop has framed the window).
QMargins FrameMarginsOf(const QWidget& window);

// The window's bounds in its normal state: a maximised or full-screen window
// gives the bounds it returns to. `normalFrame` is the frame it has in that
// state (a desktop may draw a maximised window's frame without its borders).
WindowBounds NormalBoundsOf(const QWidget& window, const QMargins& normalFrame);

// Gives the window the client size and frame corner of `bounds`. Qt keeps the
// size within the window's minimum, so a size of 0 cannot make the window
// vanish; a size beyond the whole desktop is cut to it.
void SetWindowBounds(QWidget& window, const WindowBounds& bounds);

}  // namespace vor::viewer
