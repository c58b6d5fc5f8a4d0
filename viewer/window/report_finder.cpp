#include "viewer/window/report_finder.h"

#include <QAction>
#include <QCoreApplication>
#include <QLayout>
#include <QMainWindow>
#include <algorithm>

#include "viewer/window/find_bar.h"
#include "viewer/window/report_text_view.h"

namespace vor::viewer {
namespace {

// Lays the window out at once, the bar's own lines included, as it would be
// laid out once the events waiting now are handled.
void SettleLayout(QMainWindow& window) {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  window.layout()->activate();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

}  // namespace

ReportFinder::ReportFinder(QMainWindow& window, ReportTextView& view) : QObject(&window), window_(window), view_(view) {
  struct Command {
    const char* name;
    QKeySequence keys;
    void (*run)(ReportFinder&);
  };
  const Command commands[] = {
      {"FindOpen", QKeySequence(Qt::CTRL | Qt::Key_F), [](ReportFinder& finder) { finder.OpenBar(); }},
      {"FindAgainNext", QKeySequence(Qt::Key_F3), [](ReportFinder& finder) { finder.FindAgain(true); }},
      {"FindAgainPrevious", QKeySequence(Qt::SHIFT | Qt::Key_F3),
       [](ReportFinder& finder) { finder.FindAgain(false); }},
  };
  for (const Command& command : commands) {
    auto* action = new QAction(&window);
    action->setObjectName(QString::fromLatin1(command.name));
    action->setShortcut(command.keys);
    connect(action, &QAction::triggered, this, [this, run = command.run] { run(*this); });
    window.addAction(action);
  }
}

FindBar& ReportFinder::EnsureBar() {
  if (bar_ != nullptr) return *bar_;
  bar_ = new FindBar(&window_);
  window_.addToolBar(Qt::BottomToolBarArea, bar_);
  connect(bar_, &FindBar::FindRequested, this, &ReportFinder::Find);
  connect(bar_, &FindBar::Closed, &view_, [this] {
    StopSearch();             // Escape in the bar stops a search that goes on
    view_.ClearHighlights();  // with the bar go the marks of its search
    view_.setFocus(Qt::OtherFocusReason);
  });
  return *bar_;
}

void ReportFinder::OpenBar() { EnsureBar().Open(); }

void ReportFinder::SearchAway(std::unique_ptr<JobRunner> runner, ReportCopy copy) {
  StopSearch();
  runner_ = std::move(runner);
  copy_ = std::move(copy);
}

void ReportFinder::StopSearch() { runner_->Stop(); }

bool ReportFinder::CloseBar() {
  StopSearch();  // Escape stops a search that goes on
  if (bar_ == nullptr || bar_->isHidden()) return false;
  bar_->Close();
  return true;
}

void ReportFinder::FindAgain(bool forward) {
  if (bar_ == nullptr || bar_->Needle().isEmpty()) return OpenBar();
  Find(forward);
}

void ReportFinder::Find(bool forward) {
  if (bar_->Needle().isEmpty()) return;
  if (!copy_) return Tell(view_.Find(bar_->Needle(), bar_->MatchCase(), forward), forward);
  const bool matchCase = bar_->MatchCase();
  view_.SetHighlight(bar_->Needle(), matchCase);
  const std::size_t start = std::min(view_.Anchor(), view_.Caret());
  const std::size_t end = std::max(view_.Anchor(), view_.Caret());
  // The report is searched in a copy of its own, away from the window, which stays free.
  runner_->Run([this, copy = std::shared_ptr<ReportModel>(copy_()), needle = bar_->Needle().toStdString(), start, end,
                matchCase, forward](std::stop_token stop) {
    int shown = -1;
    const SearchControl control{.stop = stop, .progress = [&](double done) {
                                  const int percent = static_cast<int>(done * 100);
                                  if (percent == shown) return;
                                  shown = percent;
                                  runner_->Post([this, percent] {
                                    if (bar_ != nullptr) bar_->ShowSearching(percent);
                                  });
                                }};
    const FoundText found = FindAround(*copy, needle, start, end, matchCase, forward, control);
    if (found.stopped) return;
    runner_->Post([this, found, forward] { Found(found, forward); });
  });
}

void ReportFinder::Found(const FoundText& found, bool forward) { Tell(view_.ShowFound(found), forward); }

void ReportFinder::Tell(FindOutcome outcome, bool forward) {
  bar_->ShowOutcome(outcome, forward);
  // A wrap or nothing found is said in the bar, open or not; the focus stays where it is.
  if (outcome != FindOutcome::Found) bar_->show();
  if (outcome == FindOutcome::NotFound) return;
  // The bar takes its room from the memo now, not later: the match is brought
  // into view above it, whole.
  SettleLayout(window_);
  view_.ScrollSelectionIntoView();
}

}  // namespace vor::viewer
