#include "viewer/window/usable_bounds.h"

#include <algorithm>
#include <cstdint>

namespace vor::viewer {
namespace {

// A span on one axis; 64 bits, as stored bounds may be anything a file holds.
struct Span {
  std::int64_t start;
  std::int64_t length;
  std::int64_t end() const { return start + length; }
};

std::int64_t Overlap(const Span& a, const Span& b) {
  return std::max<std::int64_t>(0, std::min(a.end(), b.end()) - std::max(a.start, b.start));
}

Span Horizontal(const QRect& r) { return {r.left(), r.width()}; }
Span Vertical(const QRect& r) { return {r.top(), r.height()}; }

bool WhollyOnAScreen(const Span& across, const Span& down, const QList<QRect>& screens) {
  return std::any_of(screens.begin(), screens.end(), [&](const QRect& screen) {
    return Overlap(across, Horizontal(screen)) == across.length && Overlap(down, Vertical(screen)) == down.length;
  });
}

std::int64_t SharedArea(const Span& across, const Span& down, const QRect& screen) {
  return Overlap(across, Horizontal(screen)) * Overlap(down, Vertical(screen));
}

const QRect& ScreenHoldingMostOf(const Span& across, const Span& down, const QList<QRect>& screens) {
  const auto most = std::max_element(screens.begin(), screens.end(), [&](const QRect& a, const QRect& b) {
    return SharedArea(across, down, a) < SharedArea(across, down, b);
  });
  if (SharedArea(across, down, *most) == 0) return screens.front();  // on none: the primary one
  return *most;
}

// The span moved (as little as may be) into `room`, and cut to it.
Span Into(const Span& span, const Span& room) {
  const std::int64_t length = std::min(span.length, room.length);
  return {std::clamp(span.start, room.start, room.end() - length), length};
}

}  // namespace

WindowBounds UsableWindowBounds(const WindowBounds& stored, const QMargins& frame, const QList<QRect>& screens) {
  // The frame's spans: its corner is stored, its size is the client area's and the frame's borders.
  const std::int64_t frameWidth = frame.left() + frame.right();
  const std::int64_t frameHeight = frame.top() + frame.bottom();
  const Span across{stored.left, std::int64_t{stored.width} + frameWidth};
  const Span down{stored.top, std::int64_t{stored.height} + frameHeight};
  const bool largeEnough = stored.width >= kSmallestUsableWidth && stored.height >= kSmallestUsableHeight;
  if (screens.isEmpty() || (largeEnough && WhollyOnAScreen(across, down, screens))) return stored;

  const Span wide{across.start, std::max<std::int64_t>(stored.width, kSmallestUsableWidth) + frameWidth};
  const Span high{down.start, std::max<std::int64_t>(stored.height, kSmallestUsableHeight) + frameHeight};
  const QRect& screen = ScreenHoldingMostOf(wide, high, screens);
  const Span x = Into(wide, Horizontal(screen));
  const Span y = Into(high, Vertical(screen));
  return {.left = static_cast<int>(x.start),
          .top = static_cast<int>(y.start),
          .width = static_cast<int>(x.length - frameWidth),
          .height = static_cast<int>(y.length - frameHeight)};
}

}  // namespace vor::viewer
