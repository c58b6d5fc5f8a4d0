#pragma once
// Waits, before a window test hides or destroys a window on Wayland, until the
// compositor has answered the window's last frame.
//
// Qt 6.4's Wayland plugin destroys a window's pending frame callback on the
// window's thread when the window is hidden, while its frame-queue thread
// destroys the same callback when the compositor's answer comes in; the two
// do not lock each other out, so once in a while a closed window aborts the
// process inside libwayland (wl_proxy_unref). Later Qt releases lock both
// sides. A window whose frames are all answered has no callback to destroy.
//
// On other platforms this does nothing.
#include <QApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <QtTest>

namespace vor::window_test {

// Counts the window's paints and takes the update requests Qt delivers to it.
// The Wayland plugin delivers a requested update only when no frame of the
// window is waiting for the compositor.
class FrameWatch : public QObject {
 public:
  explicit FrameWatch(const QWidget& window) : window_(window) { qApp->installEventFilter(this); }
  ~FrameWatch() override { qApp->removeEventFilter(this); }
  FrameWatch(const FrameWatch&) = delete;
  FrameWatch& operator=(const FrameWatch&) = delete;

  void AskForUpdate() {
    answered_ = false;
    if (QWindow* handle = window_.windowHandle()) handle->requestUpdate();
  }
  bool Answered() const { return answered_; }
  // Nothing painted since the update was delivered: no new frame is waiting.
  bool QuietSinceAnswer() const { return answered_ && paints_ == paintsAtAnswer_; }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      const auto* widget = qobject_cast<const QWidget*>(watched);
      if (widget != nullptr && widget->window() == &window_) ++paints_;
    } else if (event->type() == QEvent::UpdateRequest && watched == window_.windowHandle()) {
      answered_ = true;
      paintsAtAnswer_ = paints_;
      return true;  // the window would answer it by painting itself whole: a new frame
    }
    return false;
  }

 private:
  const QWidget& window_;
  bool answered_ = false;
  long paints_ = 0;
  long paintsAtAnswer_ = 0;
};

// True once no frame of `window` is waiting for the compositor (at once when
// the window is not shown or not on Wayland); false when the wait ran out.
// The caller hides or destroys the window straight after, without letting
// events run in between.
inline bool WaitForFramesAnswered(const QWidget& window, int timeoutMs = 10000) {
  if (QGuiApplication::platformName() != QLatin1String("wayland")) return true;
  if (!window.isVisible() || window.windowHandle() == nullptr) return true;
  FrameWatch watch(window);
  const QDeadlineTimer deadline(timeoutMs);
  while (!deadline.hasExpired()) {
    watch.AskForUpdate();
    if (!QTest::qWaitFor([&] { return watch.Answered(); }, static_cast<int>(deadline.remainingTime()))) return false;
    if (watch.QuietSinceAnswer()) return true;
  }
  return false;
}

}  // namespace vor::window_test
