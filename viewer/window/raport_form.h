#pragma once
// RaportVOR's one window: the report memo under a menu bar of three commands
// (close, read a report, choose the font). The start-up runs once, on the
// first paint; every way of closing saves the font and the window's bounds.
// Ctrl+F finds in the report, with a find bar at the bottom.
// While a report is shown the window follows its file: when the solver
// rewrites it, it is loaded again with the user's place kept. The report on
// screen is the one followed, even after the read-report command named a task
// whose report does not exist; and while it cannot be read its text stays.
#include <QFont>
#include <QMainWindow>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "viewer/report/indexed_report.h"
#include "viewer/report/job_runner.h"
#include "viewer/report/report_follower.h"
#include "viewer/report/report_loader.h"
#include "viewer/report/report_loading.h"
#include "viewer/report/report_outcome.h"
#include "viewer/report/report_view.h"
#include "viewer/settings/task_names.h"
#include "viewer/settings/viewer_state.h"
#include "viewer/window/report_text_view.h"
#include "viewer/window/text_view_place.h"
#include "viewer/window/viewer_dialogs.h"

class QAction;
class QMenuBar;

namespace vor::viewer {

class LoadProgress;
class NormalFrame;
class ReportFinder;

// The file work the window starts on its state. The program uses the suite's
// operations; tests point them at a folder of their own and count the writes.
struct ViewerFileWork {
  std::function<void(ViewerState&)> loadShellParams;
  std::function<void(ViewerState&)> loadViewerSettings;
  std::function<void(ViewerState&)> saveViewerSettings;
};
ViewerFileWork ProgramFileWork();

class TRaport_Form : public QMainWindow, public ReportView, public FollowedReport {
  Q_OBJECT

 public:
  // `task` is the task file's path from the command line, as the system gave
  // it; without one no report is shown.
  TRaport_Form(std::optional<std::string> task, ViewerDialogs& dialogs, ViewerFileWork files = ProgramFileWork(),
               QWidget* parent = nullptr);
  ~TRaport_Form() override;

  // Where reports are read and searched: at once, on the window's thread, unless the
  // program gives runners of other threads (`make` makes one for each).
  void UseJobRunners(const std::function<std::unique_ptr<JobRunner>()>& make);

  ReportTextView* Memo1;
  QMenuBar* MainMenu1;
  QAction* ZamknijRaport;
  QAction* CzytajNowy;
  QAction* Czcionka1;

  bool StartupDone() const { return state_.StartupDone; }
  ReportFollower& Follower() { return follower_; }
  // The report on screen, and its reading.
  const IndexedReport& Report() const { return report_; }
  const ReportLoading& Loading() const { return *loading_; }
  LoadProgress& Progress() { return *progress_; }
  // The viewer's names, settings and I/O error record.
  ViewerState& State() { return state_; }

  // Reads the task names, the shell parameters and the settings and applies
  // the font and the bounds; an I/O error stops it where it is, with the box.
  void RunStartup();
  // Puts the window's bounds into the settings and saves them: those of its
  // normal state, and where the desktop places windows the corner the file
  // holds. Throws the I/O error of the save.
  void SaveWindowSettings();

  void FormPaint();
  void FormKeyUp(int key);
  void ZamknijRaportClick();
  void CzytajNowyClick();
  void Czcionka1Click();
  // Shows the report of the task file at `path` (a report file or any other
  // file of the task), as when it is chosen in the open dialog.
  void OpenReportFile(const QString& path);

  // What the report loader needs of the window.
  ReportOutput& Output() override { return Memo1->Output(); }
  void SetCaption(const std::string& caption) override;
  void ShowWarningBox(const std::string& caption, const std::string& text) override;

  // What following the report needs of the window.
  bool Busy() const override;
  ReportOutcome Reload(bool quiet) override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void StartupAfterFirstPaint();
  // The names of the current task and its report.
  TaskFileNames CurrentNames() const;
  // The program's state, with the names of the report `names` name.
  ViewerState StateNaming(const TaskFileNames& names) const;
  // True when `names` name the file of the report on screen.
  bool OnScreen(const TaskFileNames& names) const;
  // What is done with a load's outcome, at once or when its reading ends.
  using AfterLoad = std::function<void(const ReportOutcome&)>;
  // Loads the report `names` name and tells the outcome as ShowReport does (the box
  // only when not `quiet`), an error escaping it shown in the error box
  // (ErrorAlreadyShown). The report on screen that cannot be opened keeps its text;
  // any other then leaves only its banner.
  void ShowReportOf(const TaskFileNames& names, bool quiet, AfterLoad after);
  void LoadEnded(const TaskFileNames& names, bool quiet, std::int32_t result, const AfterLoad& after);
  // Shows the current report from its top and follows it from then on.
  void ShowCurrentReport();
  // Loads the report `names` name where the user is.
  void ShowKeepingPlace(const TaskFileNames& names, bool quiet, AfterLoad after);
  // Follows the report on screen, or with none the current report.
  void FollowShownReport(const ReportOutcome& outcome);
  // Told of a reading's end: the part of the followed report added meanwhile is read soon.
  void FollowAfterReading(const ReportOutcome& outcome);
  // Runs a command; an error escaping it shows the error box. False when one did.
  bool RunReportingErrors(const std::function<void()>& command);
  // Saves the settings; a failure shows the error box, an I/O error in Polish
  // with the file's path and then `consequence`. False when one did.
  bool SaveSettingsReportingErrors(const std::function<void()>& save, const char* consequence);
  // The save of a close: false when the viewer is to stay open.
  bool SaveSettingsForClose();
  bool HandleKey(QKeyEvent* event);

  std::optional<std::string> task_;
  ViewerDialogs& dialogs_;
  ViewerFileWork files_;
  ViewerState state_;
  // The report on screen; read by a job of the runner, which stops before the report goes.
  IndexedReport report_;
  std::unique_ptr<JobRunner> runner_;
  std::unique_ptr<ReportLoading> loading_;
  LoadProgress* progress_;  // owned by the memo
  TextViewPlace place_;
  ReportFollower follower_;
  ReportFinder* finder_;
  std::optional<TaskFileNames> shown_;  // the report on screen; none before one is
  bool quietFailure_ = false;           // a report that cannot be read goes without the box
  std::uint8_t memoCharset_;
  QFont fontDialogFont_;        // the font dialog starts from the font last chosen in it
  bool escapePressed_ = false;  // an Escape release counts only after its press reached the window
  bool settingsSavedForClose_ = false;
  NormalFrame* normalFrame_;      // owned by the window
  bool closeSaveFailed_ = false;  // the user was told; the next close ends without saving
};

}  // namespace vor::viewer
