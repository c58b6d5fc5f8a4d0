/*
 * Started arms a one-shot timer so the bar appears only if loading lasts kShowAfter; Advanced maps
 * done of total onto 0..kSteps; Finished hides the bar and cancels a pending show.
 */
#include "viewer/window/load_progress.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <algorithm>

namespace vor::viewer {
namespace {

constexpr int kHeight = 4;  // device-independent pixels

}  // namespace

LoadProgress::LoadProgress(QAbstractScrollArea& view) : QProgressBar(&view), viewport_(view.viewport()) {
  setObjectName(QStringLiteral("LoadProgress"));
  setAccessibleName(QStringLiteral("Wczytywanie raportu"));
  setRange(0, kSteps);
  setTextVisible(false);
  setFocusPolicy(Qt::NoFocus);
  hide();
  showLater_.setSingleShot(true);
  // Placed over the viewport's current geometry and raised above it, unless Finished came first.
  connect(&showLater_, &QTimer::timeout, this, [this] {
    if (!going_) return;
    Place();
    show();
    raise();
  });
  viewport_->installEventFilter(this);
}

void LoadProgress::Started() {
  going_ = true;
  setValue(0);
  // A Started while the timer runs or the bar shows does not restart the delay.
  if (!isVisible() && !showLater_.isActive()) showLater_.start(kShowAfter);
}

void LoadProgress::Advanced(std::uint64_t done, std::uint64_t total) {
  if (total == 0) return;
  // done is held to total: 250 of 1000 gives 250 steps, 1200 of 1000 gives 1000.
  const auto step = static_cast<int>(static_cast<double>(std::min(done, total)) / static_cast<double>(total) * kSteps);
  setValue(step);
}

void LoadProgress::Finished() {
  going_ = false;
  showLater_.stop();
  hide();
}

bool LoadProgress::eventFilter(QObject* watched, QEvent* event) {
  if (watched == viewport_ && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) Place();
  return QProgressBar::eventFilter(watched, event);
}

void LoadProgress::Place() {
  if (viewport_ == nullptr) return;
  const QRect text = viewport_->geometry();
  // bottom() is the last pixel row: a viewport at y 0, 300 high, puts the bar on rows 296 to 299.
  setGeometry(text.left(), text.bottom() + 1 - kHeight, text.width(), kHeight);
}

}  // namespace vor::viewer
