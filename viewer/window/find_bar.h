#pragma once
// The find bar at the bottom of the viewer: "Znajdź:", the text to find, next
// and previous, whether letter case must match, and on one line how the last
// search went, beside them or below them as the width allows. Enter finds the
// next match, Shift+Enter the previous one; Escape closes the bar.
#include <QToolBar>

#include "viewer/window/report_text_view.h"

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;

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
  // A long search is going on: how much of the report it has gone through.
  void ShowSearching(int percent);

  QLineEdit* Field() const { return field_; }
  // On one line, cut short where it does not fit (OneLineLabel).
  QLabel* Message() const;
  QCheckBox* MatchCaseBox() const { return matchCase_; }
  // Whether the message stands beside the controls rather than below them.
  bool MessageBeside() const;

 signals:
  void FindRequested(bool forward);
  void Closed();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The row's width at which the controls and the longest message fit side by side.
  int WidthForMessageBeside() const;
  void PlaceMessage();

  QWidget* row_;
  QVBoxLayout* lines_;
  QHBoxLayout* controls_;
  QLineEdit* field_;
  QCheckBox* matchCase_;
  OneLineLabel* message_;
};

}  // namespace vor::viewer
