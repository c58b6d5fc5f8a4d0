#pragma once
// Finding in the report memo: Ctrl+F opens the find bar (made when first
// wanted), F3 and Shift+F3 find the next and the previous match of the last
// search, with the bar open or closed. How a search went is said in the bar:
// F3 with the bar closed opens it to say that it wrapped or found nothing.
// Closing the bar clears the marks of its matches and gives the memo the focus
// back.
#include <QObject>

class QAction;
class QMainWindow;

namespace vor::viewer {

class FindBar;
class ReportTextView;

class ReportFinder : public QObject {
  Q_OBJECT

 public:
  ReportFinder(QMainWindow& window, ReportTextView& view);

  // Null until the bar is first wanted.
  FindBar* Bar() const { return bar_; }

  void OpenBar();
  void FindAgain(bool forward);
  // Closes the bar when it is open; false when it was not.
  bool CloseBar();

 private:
  FindBar& EnsureBar();
  void Find(bool forward);

  QMainWindow& window_;
  ReportTextView& view_;
  FindBar* bar_ = nullptr;
};

}  // namespace vor::viewer
