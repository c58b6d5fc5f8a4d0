#pragma once
// A label that keeps its text on one line, whatever its width: text that does
// not fit is cut short with "…", and the whole of it is then the tooltip. The
// label's text, and what assistive technology reads, stay whole.
#include <QLabel>

namespace vor::viewer {

class OneLineLabel : public QLabel {
  Q_OBJECT

 public:
  explicit OneLineLabel(QWidget* parent = nullptr);

  // As narrow as a few letters: the label gives way rather than its neighbours.
  QSize minimumSizeHint() const override;
  // The text as it is painted at the label's width.
  QString ShownText() const;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace vor::viewer
