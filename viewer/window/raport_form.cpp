#include "viewer/window/raport_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScreen>

#include <exception>
#include <utility>

#include "common/desktop/program_title.h"
#include "common/desktop/text_colour.h"
#include "viewer/report/show_report.h"
#include "viewer/settings/font_size.h"
#include "viewer/settings/io_error.h"
#include "viewer/settings/shell_params.h"
#include "viewer/settings/task_names.h"
#include "viewer/settings/viewer_settings.h"
#include "viewer/window/dropped_report.h"
#include "viewer/window/load_progress.h"
#include "viewer/window/normal_frame.h"
#include "viewer/window/program_icon.h"
#include "viewer/window/report_finder.h"
#include "viewer/window/report_font.h"
#include "viewer/window/usable_bounds.h"
#include "viewer/window/window_bounds.h"
#include "viewer/window/window_placement.h"

namespace vor::viewer {
namespace {

// The same top row, caret and selection: only whether the last row is in view may differ.
bool SamePlaceBeforeTheEnd(const ViewPlace& a, const ViewPlace& b) {
  return a.topLine == b.topLine && a.topOffset == b.topOffset && a.caret == b.caret && a.anchor == b.anchor;
}

const QString kDesignCaption = QStringLiteral("  Raport_VOR");
constexpr WindowBounds kDesignBounds{.left = 202, .top = 15, .width = 744, .height = 496};

// The message of an error as the error box shows it: with a full stop.
QString ErrorBoxText(const char* message) {
  QString text = QString::fromUtf8(message);
  if (!text.endsWith(u'.')) text += u'.';
  return text;
}

// File names go to the file operations as the system spells them.
std::string PathBytes(const QString& path) { return QFile::encodeName(path).toStdString(); }

// A task name without its extension: the part from its last full stop.
std::string WithoutExtension(const std::string& name) { return name.substr(0, name.rfind('.')); }

// The report file those names stand for, spelled as its folder holds it.
std::string ReportPathOf(const TaskFileNames& names) { return names.taskDir + ReportNameOnDisk(names); }

// The screens' areas for windows, the primary screen first.
QList<QRect> ScreenAreas() {
  QList<QRect> areas;
  if (const QScreen* primary = QApplication::primaryScreen()) areas << primary->availableGeometry();
  for (const QScreen* screen : QApplication::screens()) {
    if (screen != QApplication::primaryScreen()) areas << screen->availableGeometry();
  }
  return areas;
}

// A drag is welcome only with one local file (dropped_report.h).
void AcceptOnlyAReportFile(QDropEvent& event) {
  if (DroppedReportFile(*event.mimeData())) {
    event.acceptProposedAction();
  } else {
    event.ignore();
  }
}

WindowBounds StoredBounds(const ViewerSettingsRecord& s) {
  return {.left = s.WindowLeft, .top = s.WindowTop, .width = s.WindowWidth, .height = s.WindowHeight};
}

bool IsEscape(const QKeyEvent& event) { return event.key() == Qt::Key_Escape && !event.isAutoRepeat(); }

}  // namespace

ViewerFileWork ProgramFileWork() { return {LoadShellParams, LoadViewerSettings, SaveViewerSettings}; }

TRaport_Form::TRaport_Form(std::optional<std::string> task, ViewerDialogs& dialogs, ViewerFileWork files,
                           QWidget* parent)
    : QMainWindow(parent),
      Memo1(new ReportTextView(this)),
      MainMenu1(new QMenuBar(this)),
      task_(std::move(task)),
      dialogs_(dialogs),
      files_(std::move(files)),
      runner_(std::make_unique<ImmediateJobRunner>()),
      loading_(std::make_unique<ReportLoading>(report_, *runner_)),
      progress_(new LoadProgress(*Memo1)),
      place_(*Memo1),
      follower_(*this),
      finder_(new ReportFinder(*this, *Memo1)),  // Ctrl+F, F3 and Shift+F3; the find bar when first wanted
      memoCharset_(kEastEuropeanCharset),
      fontDialogFont_(DesignReportFont()),
      normalFrame_(new NormalFrame(*this)) {
  setObjectName(QStringLiteral("Raport_Form"));
  setWindowTitle(kDesignCaption);
  setWindowIcon(ProgramIcon());
  setWindowIconText(vor::desktop::ProgramTitle());  // what a taskbar shows, not the caption

  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setAccessibleName(QStringLiteral("Raport"));
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setFont(DesignReportFont());
  setCentralWidget(Memo1);
  Memo1->SetModel(&report_);
  finder_->SearchAway(std::make_unique<ImmediateJobRunner>(),
                      [this] { return std::make_unique<IndexedReport>(report_.Snapshot()); });
  // A new width or font wraps the lines anew, measured away from the window.
  connect(Memo1, &ReportTextView::RowMetricsChanged, this,
          [this] { loading_->Remeasure(Memo1->WorkerRowMetrics(), [this] { Memo1->MeasuredRowsReplaced(); }); });
  // A file dropped anywhere on the window (the read-only memo takes no drops).
  setAcceptDrops(true);

  MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
  ZamknijRaport = MainMenu1->addAction(QStringLiteral("&Zamknij"), this, &TRaport_Form::ZamknijRaportClick);
  CzytajNowy = MainMenu1->addAction(QStringLiteral("Czytaj &raport"), this, &TRaport_Form::CzytajNowyClick);
  Czcionka1 = MainMenu1->addAction(QStringLiteral("&Czcionka"), this, &TRaport_Form::Czcionka1Click);
  ZamknijRaport->setObjectName(QStringLiteral("ZamknijRaport"));
  CzytajNowy->setObjectName(QStringLiteral("CzytajNowy"));
  Czcionka1->setObjectName(QStringLiteral("Czcionka1"));
  setMenuBar(MainMenu1);

  // Key preview: keys reach the window before the memo and the menu bar.
  Memo1->installEventFilter(this);
  MainMenu1->installEventFilter(this);

  SetWindowBounds(*this, kDesignBounds);
}

TRaport_Form::~TRaport_Form() {
  loading_->Stop();
  finder_->CloseBar();       // stops a search
  Memo1->SetModel(nullptr);  // the memo outlives the report, as a child widget
}

void TRaport_Form::UseJobRunners(const std::function<std::unique_ptr<JobRunner>()>& make) {
  loading_->Stop();
  loading_.reset();
  runner_ = make();
  loading_ = std::make_unique<ReportLoading>(report_, *runner_);
  finder_->SearchAway(make(), [this] { return std::make_unique<IndexedReport>(report_.Snapshot()); });
}

void TRaport_Form::paintEvent(QPaintEvent* event) {
  QMainWindow::paintEvent(event);
  FormPaint();
}

void TRaport_Form::FormPaint() {
  if (state_.StartupDone) return;
  state_.StartupDone = true;
  // The start-up resizes the window and may open a modal box: it runs just after
  // this paint, outside the painting.
  QMetaObject::invokeMethod(this, &TRaport_Form::StartupAfterFirstPaint, Qt::QueuedConnection);
}

void TRaport_Form::StartupAfterFirstPaint() {
  if (RunReportingErrors([this] { RunStartup(); })) ShowCurrentReport();
}

void TRaport_Form::RunStartup() {
  state_.StartupDone = true;
  if (task_) SetTaskFile(state_, *task_);
  files_.loadShellParams(state_);
  files_.loadViewerSettings(state_);

  // A size the font dialog does not offer (from a damaged file) is held to its
  // sizes, and saved so at the close.
  state_.ViewerSettings = WithFontSizeOffered(state_.ViewerSettings, Memo1->logicalDpiY());
  const ViewerSettingsRecord& s = state_.ViewerSettings;
  memoCharset_ = s.FontCharset;
  vor::desktop::SetTextColour(*Memo1, ColourFromColorValue(s.FontColor));
  Memo1->setFont(FontFromSettings(s, Memo1->font(), Memo1->logicalDpiY()));
  SetWindowBounds(*this, UsableWindowBounds(StoredBounds(s), FrameMarginsOf(*this), ScreenAreas()));
}

TaskFileNames TRaport_Form::CurrentNames() const {
  return {.taskName = state_.TaskName,
          .taskDir = state_.TaskDir,
          .reportName = state_.ReportName,
          .reportNameInTaskCase = state_.reportNameInTaskCase};
}

ViewerState TRaport_Form::StateNaming(const TaskFileNames& names) const {
  ViewerState state = state_;
  state.TaskName = names.taskName;
  state.TaskDir = names.taskDir;
  state.ReportName = names.reportName;
  state.reportNameInTaskCase = names.reportNameInTaskCase;
  return state;
}

bool TRaport_Form::OnScreen(const TaskFileNames& names) const {
  return shown_ && ReportPathOf(*shown_) == ReportPathOf(names);
}

void TRaport_Form::ShowReportOf(const TaskFileNames& names, bool quiet, AfterLoad after) {
  ViewerState reading = StateNaming(names);
  const FailedOpen failedOpen = OnScreen(names) ? FailedOpen::KeepOutput : FailedOpen::ShowBanner;
  std::optional<std::int32_t> result;
  const bool ran = RunReportingErrors([&] {
    progress_->Started();
    result = loading_->Load(
        reading, CurrentLocalTime, failedOpen, Memo1->WorkerRowMetrics(),
        [this](std::uint64_t done, std::uint64_t total) { progress_->Advanced(done, total); },
        [this, names, quiet, after](std::int32_t ended) { LoadEnded(names, quiet, ended, after); });
  });
  if (!ran) {
    progress_->Finished();
    after({.kind = ReportOutcome::Kind::ErrorAlreadyShown});
    return;
  }
  if (result) LoadEnded(names, quiet, *result, after);
}

void TRaport_Form::LoadEnded(const TaskFileNames& names, bool quiet, std::int32_t result, const AfterLoad& after) {
  progress_->Finished();
  ViewerState reading = StateNaming(names);
  quietFailure_ = quiet;
  ReportOutcome outcome{.kind = ReportOutcome::Kind::ErrorAlreadyShown};
  RunReportingErrors([&] { outcome = TellLoadResult(reading, *this, result); });
  quietFailure_ = false;
  if (outcome.kind == ReportOutcome::Kind::Shown || outcome.kind == ReportOutcome::Kind::IoFailure) shown_ = names;
  after(outcome);
}

void TRaport_Form::ShowCurrentReport() {
  ShowReportOf(CurrentNames(), false, [this](const ReportOutcome& outcome) { FollowAfterReading(outcome); });
}

void TRaport_Form::ShowKeepingPlace(const TaskFileNames& names, bool quiet, AfterLoad after) {
  place_.NotePlace();
  ShowReportOf(names, quiet, [this, after = std::move(after)](const ReportOutcome& outcome) {
    place_.RestorePlace();
    after(outcome);
  });
}

void TRaport_Form::FollowShownReport(const ReportOutcome& outcome) {
  if (shown_) return follower_.Follow(ReportPathOf(*shown_), outcome);
  const bool noReport = state_.ReportName == kNoReportName;
  follower_.Follow(noReport ? std::string() : ReportPathOf(CurrentNames()), outcome);
}

void TRaport_Form::FollowAfterReading(const ReportOutcome& outcome) {
  FollowShownReport(outcome);
  // What the solver added while the report was read is read next.
  if (loading_->ChangedSinceRead()) follower_.ChangeSeen();
}

bool TRaport_Form::Busy() const {
  // A change seen while the report is read is read once that reading ends.
  return QApplication::activeModalWidget() != nullptr || QApplication::activePopupWidget() != nullptr ||
         loading_->Reading();
}

ReportOutcome TRaport_Form::Reload(bool quiet) {
  const TaskFileNames names = shown_.value_or(CurrentNames());
  // A report that only grew is read on from where its reading ended; the user's place
  // stays as it is, as nothing before the new lines changes.
  if (OnScreen(names)) {
    progress_->Started();
    const ViewPlace place = Memo1->Place();
    const auto followed = loading_->ReadAdded(
        ReportPathOf(names), [this](std::uint64_t done, std::uint64_t total) { progress_->Advanced(done, total); },
        [this, names, quiet, place](std::int32_t result) {
          // Lines were only added, so nothing on screen moved: a view left at the end goes
          // on to the new end, unless the user moved it while the lines were read.
          if (place.atEnd && SamePlaceBeforeTheEnd(Memo1->Place(), place)) Memo1->RestorePlace(place);
          LoadEnded(names, quiet, result, [this](const ReportOutcome& outcome) { FollowAfterReading(outcome); });
        });
    if (followed == ReportLoading::FollowResult::NothingNew) {
      progress_->Finished();
      return {.kind = ReportOutcome::Kind::Shown};
    }
    if (followed == ReportLoading::FollowResult::Reading) return {.kind = ReportOutcome::Kind::Reading};
    progress_->Finished();
  }
  ShowKeepingPlace(names, quiet, [this](const ReportOutcome& outcome) {
    follower_.LoadEnded(outcome);
    if (loading_->ChangedSinceRead()) follower_.ChangeSeen();
  });
  return {.kind = ReportOutcome::Kind::Reading};
}

void TRaport_Form::SaveWindowSettings() {
  ViewerSettingsRecord& s = state_.ViewerSettings;
  const WindowBounds bounds =
      BoundsToKeep(NormalBoundsOf(*this, normalFrame_->Margins()), StoredBounds(s), PlacementOnThisDesktop());
  s.WindowWidth = bounds.width;
  s.WindowHeight = bounds.height;
  s.WindowLeft = bounds.left;
  s.WindowTop = bounds.top;
  files_.saveViewerSettings(state_);
}

bool TRaport_Form::RunReportingErrors(const std::function<void()>& command) {
  try {
    command();
    return true;
  } catch (const std::exception& error) {
    dialogs_.ShowErrorBox(this, vor::desktop::ProgramTitle(), ErrorBoxText(error.what()));
    return false;
  }
}

bool TRaport_Form::SaveSettingsReportingErrors(const std::function<void()>& save, const char* consequence) {
  try {
    save();
    return true;
  } catch (const IoError& error) {
    const std::string message = WriteFailureMessage(error.Code(), error.Path()) + '\n' + consequence;
    dialogs_.ShowErrorBox(this, vor::desktop::ProgramTitle(), QString::fromStdString(message));
    return false;
  } catch (const std::exception& error) {
    dialogs_.ShowErrorBox(this, vor::desktop::ProgramTitle(), ErrorBoxText(error.what()));
    return false;
  }
}

bool TRaport_Form::SaveSettingsForClose() {
  // Once a close could not save, the next one ends the viewer without trying
  // again: the user was told, and a viewer that cannot be closed helps no one.
  if (closeSaveFailed_) return true;
  closeSaveFailed_ = !SaveSettingsReportingErrors(
      [this] { SaveWindowSettings(); },
      "Ustawienia okna i czcionki nie zostały zapisane. Zamknij jeszcze raz, aby zakończyć bez ich zapisu.");
  return !closeSaveFailed_;
}

void TRaport_Form::ZamknijRaportClick() {
  if (!SaveSettingsForClose()) return;
  // Saved already: the close that follows must not save a second time.
  settingsSavedForClose_ = true;
  close();
  settingsSavedForClose_ = false;
}

void TRaport_Form::FormKeyUp(int key) {
  if (key == Qt::Key_Escape) ZamknijRaportClick();
}

void TRaport_Form::closeEvent(QCloseEvent* event) {
  if (!settingsSavedForClose_ && !SaveSettingsForClose()) {
    event->ignore();  // the settings could not be saved: the viewer stays open, still reading, until asked again
    return;
  }
  loading_->Stop();  // a reading or a search in progress ends at once with the window
  finder_->CloseBar();
  event->accept();
}

void TRaport_Form::CzytajNowyClick() {
  // The dialog starts in the current report's folder, when there is one.
  const QString folder = QFile::decodeName(QByteArray::fromStdString(state_.TaskDir));
  std::optional<QString> chosen;
  if (!RunReportingErrors([&] { chosen = dialogs_.AskReportFile(this, folder); })) return;
  if (chosen) {
    OpenReportFile(*chosen);
    return;
  }
  // Cancelled: the current report again, where the user is in it.
  state_.TaskName = WithoutExtension(state_.TaskName);
  ShowKeepingPlace(CurrentNames(), false, [this](const ReportOutcome& outcome) { FollowAfterReading(outcome); });
}

void TRaport_Form::OpenReportFile(const QString& path) {
  SetTaskFile(state_, PathBytes(path));
  state_.TaskName = WithoutExtension(state_.TaskName);
  ShowCurrentReport();
}

void TRaport_Form::dragEnterEvent(QDragEnterEvent* event) { AcceptOnlyAReportFile(*event); }

void TRaport_Form::dragMoveEvent(QDragMoveEvent* event) { AcceptOnlyAReportFile(*event); }

void TRaport_Form::dropEvent(QDropEvent* event) {
  const std::optional<QString> path = DroppedReportFile(*event->mimeData());
  if (!path) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
  OpenReportFile(*path);
}

void TRaport_Form::Czcionka1Click() {
  const std::optional<QFont> chosen = dialogs_.AskFont(this, fontDialogFont_);
  if (!chosen) return;
  fontDialogFont_ = *chosen;
  // The dialog offers no colour and fonts of the East European set only.
  Memo1->setFont(*chosen);
  vor::desktop::SetTextColour(*Memo1, Qt::black);
  memoCharset_ = kEastEuropeanCharset;
  state_.ViewerSettings = WithFontStored(state_.ViewerSettings, Memo1->font(), memoCharset_,
                                         Memo1->palette().color(QPalette::Text), Memo1->logicalDpiY());
  SaveSettingsReportingErrors([this] { files_.saveViewerSettings(state_); }, "Wybranej czcionki nie zapisano.");
}

void TRaport_Form::SetCaption(const std::string& caption) { setWindowTitle(QString::fromStdString(caption)); }

void TRaport_Form::ShowWarningBox(const std::string& caption, const std::string& text) {
  if (quietFailure_) return;
  dialogs_.ShowWarningBox(this, QString::fromStdString(caption), QString::fromStdString(text));
}

bool TRaport_Form::HandleKey(QKeyEvent* event) {
  if (!IsEscape(*event)) return false;
  if (event->type() == QEvent::KeyPress) {
    // With the find bar open, Escape closes the bar first, wherever the focus is.
    if (finder_->CloseBar()) return true;
    escapePressed_ = true;
    return false;
  }
  // An Escape that closed a dialog or a menu is released here too: without its
  // press it is not the window's key.
  if (!std::exchange(escapePressed_, false)) return false;
  FormKeyUp(event->key());
  return true;
}

bool TRaport_Form::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
    if (HandleKey(static_cast<QKeyEvent*>(event))) return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

void TRaport_Form::keyPressEvent(QKeyEvent* event) {
  HandleKey(event);
  QMainWindow::keyPressEvent(event);
}

void TRaport_Form::keyReleaseEvent(QKeyEvent* event) {
  if (HandleKey(event)) return;
  QMainWindow::keyReleaseEvent(event);
}

}  // namespace vor::viewer
