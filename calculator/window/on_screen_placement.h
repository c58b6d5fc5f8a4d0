#pragma once
// The calculator opens at its design position when all of it shows there; on a
// small or scaled screen it is moved, never resized (its layout is fixed), so
// that it does.
#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>

class QWidget;

namespace vor::calc {

// `frame` is the window's frame where it would open; `screens` the screens'
// areas for windows, the primary one first. Returns the frame's top-left: as it
// is when the frame lies wholly inside the area of the screen that holds the
// most of it (the primary one when none does), otherwise moved into that area as
// little as may be; a frame larger than the area keeps its top-left corner on it.
QPoint PlaceOnScreen(const QRect& frame, const QList<QRect>& screens);

// Places the window (PlaceOnScreen over the application's screens) when it is
// first shown, and once more when it is first drawn, by which time a window
// manager has put its frame around it. Owned by the window.
class OnScreenPlacement : public QObject {
 public:
  explicit OnScreenPlacement(QWidget& window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Place();

  QWidget& window_;
};

}  // namespace vor::calc
