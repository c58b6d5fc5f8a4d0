#pragma once
// Remembers the desktop's frame around a window while the window is in its
// normal state, for the bounds of a maximised window: a desktop may frame a
// maximised window differently (without borders), and the frame's corner
// that the settings keep is that of the normal window.
#include <QMargins>
#include <QObject>

class QWidget;

namespace vor::viewer {

class NormalFrame : public QObject {
 public:
  // Watches `window` (a top-level one) and is owned by it.
  explicit NormalFrame(QWidget& window);

  // The frame the window had when last seen in its normal state.
  QMargins Margins() const { return margins_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& window_;
  QMargins margins_;
};

}  // namespace vor::viewer
