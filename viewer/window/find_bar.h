#pragma once
// The find bar at the bottom of the viewer: "Znajdź:", the text to find, next
// and previous, whether letter case must match, and on one line how the last
// search went. Enter finds the next match, Shift+Enter the previous one;
// Escape closes the bar.
#include <QToolBar>

#include "viewer/window/report_text_view.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace vor::viewer {

class OneLineLabel;

class FindBar : public QToolBar {
  Q_OBJECT

 public:
  explicit FindBar(QWidget* parent = nullptr);

  QString Needle() const;
  bool MatchCase() const;
  // Shows the bar with its text selected, ready to be typed over.
  void Open();
  // Hides the bar (Closed follows).
  void Close();
  // Says in the bar how the last search went.
  void ShowOutcome(FindOutcome outcome, bool forward);

  QLineEdit* Field() const { return field_; }
  // On one line, cut short where it does not fit (OneLineLabel).
  QLabel* Message() const;
  QCheckBox* MatchCaseBox() const { return matchCase_; }

 signals:
  void FindRequested(bool forward);
  void Closed();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QLineEdit* field_;
  QCheckBox* matchCase_;
  OneLineLabel* message_;
};

}  // namespace vor::viewer
