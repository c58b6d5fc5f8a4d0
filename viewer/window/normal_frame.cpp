#include "viewer/window/normal_frame.h"

#include <QEvent>
#include <QWidget>

#include "viewer/window/window_bounds.h"

namespace vor::viewer {

NormalFrame::NormalFrame(QWidget& window) : QObject(&window), window_(window) { window.installEventFilter(this); }

bool NormalFrame::eventFilter(QObject* watched, QEvent* event) {
  // The desktop frames, moves and resizes a window through these events; its
  // last one in the normal state tells the frame of that state.
  const QEvent::Type type = event->type();
  const bool framing =
      type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show || type == QEvent::WindowStateChange;
  const Qt::WindowStates notNormal = Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized;
  if (watched == &window_ && framing && !(window_.windowState() & notNormal)) margins_ = FrameMarginsOf(window_);
  return QObject::eventFilter(watched, event);
}

}  // namespace vor::viewer
