#include "calculator/window/on_screen_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace vor::calc {
namespace {

// The area that `a` and `b` share; 64 bits, as two large rectangles overflow an int.
qint64 SharedArea(const QRect& a, const QRect& b) {
  const QRect shared = a.intersected(b);
  return shared.isEmpty() ? 0 : qint64{shared.width()} * shared.height();
}

const QRect& ScreenHoldingMostOf(const QRect& frame, const QList<QRect>& screens) {
  const auto most = std::max_element(screens.begin(), screens.end(), [&frame](const QRect& a, const QRect& b) {
    return SharedArea(frame, a) < SharedArea(frame, b);
  });
  return SharedArea(frame, *most) == 0 ? screens.front() : *most;
}

// The start of a span of `length` moved into [roomStart, roomStart + roomLength)
// as little as may be; one longer than the room starts where the room does.
int Into(int start, int length, int roomStart, int roomLength) {
  return std::max(roomStart, std::min(start, roomStart + roomLength - length));
}

// The screens' areas for windows, the primary screen first.
QList<QRect> ScreenAreas() {
  QList<QRect> areas;
  const QScreen* primary = QGuiApplication::primaryScreen();
  if (primary != nullptr) areas << primary->availableGeometry();
  for (const QScreen* screen : QGuiApplication::screens()) {
    if (screen != primary) areas << screen->availableGeometry();
  }
  return areas;
}

}  // namespace

QPoint PlaceOnScreen(const QRect& frame, const QList<QRect>& screens) {
  if (screens.isEmpty()) return frame.topLeft();
  const QRect& area = ScreenHoldingMostOf(frame, screens);
  if (area.contains(frame)) return frame.topLeft();
  return {Into(frame.left(), frame.width(), area.left(), area.width()),
          Into(frame.top(), frame.height(), area.top(), area.height())};
}

OnScreenPlacement::OnScreenPlacement(QWidget& window) : QObject(&window), window_(window) {
  window_.installEventFilter(this);
}

bool OnScreenPlacement::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &window_) return false;
  if (event->type() == QEvent::Show) Place();
  if (event->type() == QEvent::Paint) {
    Place();
    window_.removeEventFilter(this);  // from now on the window is where the user puts it
  }
  return false;
}

void OnScreenPlacement::Place() {
  const QRect frame = window_.frameGeometry();
  const QPoint place = PlaceOnScreen(frame, ScreenAreas());
  if (place != frame.topLeft()) window_.move(place);  // a top-level window moves by its frame
}

}  // namespace vor::calc
