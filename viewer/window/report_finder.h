#pragma once
// Finding in the report memo: Ctrl+F opens the find bar (made when first
// wanted), F3 and Shift+F3 find the next and the previous match of the last
// search, with the bar open or closed. How a search went is said in the bar:
// F3 with the bar closed opens it to say that it wrapped or found nothing.
// Closing the bar clears the marks of its matches and gives the memo the focus
// back.
#include <QObject>

#include <functional>
#include <memory>

#include "viewer/report/job_runner.h"
#include "viewer/report/model_search.h"
#include "viewer/report/report_model.h"
#include "viewer/window/report_text_view.h"

class QAction;
class QMainWindow;

namespace vor::viewer {

class FindBar;
class ReportTextView;

class ReportFinder : public QObject {
  Q_OBJECT

 public:
  ReportFinder(QMainWindow& window, ReportTextView& view);

  // Where searches run (at once, unless the window gives a runner of another thread)
  // and the copy of the report they read, which shares nothing with the shown one.
  using ReportCopy = std::function<std::unique_ptr<ReportModel>()>;
  void SearchAway(std::unique_ptr<JobRunner> runner, ReportCopy copy);

  // Null until the bar is first wanted.
  FindBar* Bar() const { return bar_; }

  void OpenBar();
  void FindAgain(bool forward);
  // Closes the bar when it is open; false when it was not.
  bool CloseBar();

 private:
  FindBar& EnsureBar();
  void Find(bool forward);
  void Found(const FoundText& found, bool forward);
  // Says how a search went, and brings its match into view.
  void Tell(FindOutcome outcome, bool forward);
  void StopSearch();

  QMainWindow& window_;
  ReportTextView& view_;
  FindBar* bar_ = nullptr;
  std::unique_ptr<JobRunner> runner_ = std::make_unique<ImmediateJobRunner>();
  ReportCopy copy_;
};

}  // namespace vor::viewer
