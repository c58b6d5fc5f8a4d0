#include "calculator/window/fixed_window_size.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

namespace vor::calc {
namespace {

constexpr Qt::WindowStates kEnlarged = Qt::WindowMaximized | Qt::WindowFullScreen;
constexpr int kMostUndosOfOneSize = 2;

bool OnWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

bool Enlarged(const QWidget& window) { return (window.windowState() & kEnlarged) != 0; }

}  // namespace

FixedWindowSize::FixedWindowSize(QWidget& window, QSize size) : QObject(&window), window_(window), size_(size) {
  if (OnWayland()) {
    window_.setMinimumSize(size_);
    window_.resize(size_);
  } else {
    window_.setFixedSize(size_);
  }
  window_.installEventFilter(this);
}

bool FixedWindowSize::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &window_) return false;
  switch (event->type()) {
    case QEvent::Paint:
      // Drawn at the size its new state gave it, the surface has taken that
      // state; only then is the restore asked for, once this drawing is shown
      // (Weston takes a restore that comes before it as no change at all).
      if (Enlarged(window_) && !restoreQueued_ && !awaitingSize_) {
        restoreQueued_ = true;
        QTimer::singleShot(0, this, &FixedWindowSize::Restore);
      }
      break;
    case QEvent::Resize:
      if (window_.size() == size_) {
        awaitingSize_ = false;
      } else {
        // Looked at once the events of this change are in: a platform may report
        // the new size ahead of the state that explains it.
        QTimer::singleShot(0, this, &FixedWindowSize::UndoResize);
      }
      break;
    default: break;
  }
  return false;
}

void FixedWindowSize::Restore() {
  restoreQueued_ = false;
  if (!Enlarged(window_)) return;
  awaitingSize_ = true;
  window_.setWindowState(window_.windowState() & ~kEnlarged);
}

void FixedWindowSize::UndoResize() {
  // While a restore is on its way the compositor may still hold the enlarged
  // state, which a smaller surface would break.
  if (window_.size() == size_ || Enlarged(window_) || awaitingSize_) return;
  if (window_.windowState() & Qt::WindowMinimized) return;
  // A desktop that gives the same size again and again (a tiling window
  // manager) keeps it: undoing it for ever would only make the two fight. A
  // dragged edge gives its last size twice, as it moves and as it is let go.
  if (window_.size() != undoneSize_) {
    undoneSize_ = window_.size();
    undoneTimes_ = 0;
  }
  if (undoneTimes_ == kMostUndosOfOneSize) return;
  ++undoneTimes_;
  window_.resize(size_);
}

}  // namespace vor::calc
