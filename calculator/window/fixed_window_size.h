#pragma once
// The calculator's layout is drawn for one size, and its window keeps that size
// on every platform, whatever the desktop does to it.
//
// Under X11 the size hints say so (minimum equals maximum), and window managers
// offer no maximise. A Wayland compositor maximises any window it is asked to
// (its own key binding, the maximise button that Qt's own title bar always
// draws), and the protocol makes the client take exactly the size it is given:
// a window that Qt keeps within a fixed maximum fails that check and is cut off
// with a protocol error. So on Wayland the window sets only its minimum; it
// takes whatever size a maximised or full-screen state gives it, is drawn once
// at that size, and then asks to be restored. Any other change of size (an edge
// dragged) is undone on every platform, unless the desktop insists on it.
#include <QObject>
#include <QSize>

class QWidget;

namespace vor::calc {

class FixedWindowSize : public QObject {
 public:
  // Sets the window's size and watches its events; owned by the window.
  FixedWindowSize(QWidget& window, QSize size);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Restore();
  void UndoResize();

  QWidget& window_;
  const QSize size_;
  bool restoreQueued_ = false;
  // A restore was asked for and the window is not back at its size yet: the
  // compositor has not answered, or it insists (a kiosk that maximises every
  // window), which is then not fought.
  bool awaitingSize_ = false;
  QSize undoneSize_;  // the last size undone, and how many times in a row
  int undoneTimes_ = 0;
};

}  // namespace vor::calc
