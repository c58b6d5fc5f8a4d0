#pragma once
// How much of the report has been read, while a reading takes long: a thin bar over
// the bottom edge of the report's text, shown only when the reading has gone on for
// a moment, so that a small report never flickers it.
#include <QPointer>
#include <QProgressBar>
#include <QTimer>

#include <chrono>
#include <cstdint>

class QAbstractScrollArea;

namespace vor::viewer {

class LoadProgress final : public QProgressBar {
  Q_OBJECT

 public:
  static constexpr std::chrono::milliseconds kShowAfter{200};
  static constexpr int kSteps = 1000;

  // Lies over the bottom edge of `view`'s text area, following its size.
  explicit LoadProgress(QAbstractScrollArea& view);

  void Started();
  void Advanced(std::uint64_t done, std::uint64_t total);
  void Finished();
  bool Going() const { return going_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Place();

  // The view's text area, kept: the view is asked for nothing while it is being destroyed.
  QPointer<QWidget> viewport_;
  QTimer showLater_;
  bool going_ = false;
};

}  // namespace vor::viewer
