// Times the real viewer window on a report: from the program's start to the window's
// first paint and to the report painted in the memo, with the peak memory; then, with
// --actions, the time from each of Ctrl+End, a page down in the middle, a window resize,
// Ctrl+A then Ctrl+C, and find at the end until the next paint of the memo finishes.
//
//   vor_bench_viewer [--actions] [--find TEXT] TASK
//
// The program re-executes itself first, so that the start is taken just before the
// exec: loading Qt's libraries counts. Prints "name value" lines (milliseconds, MB).
#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTimer>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "viewer/window/raport_form.h"
#include "viewer/window/viewer_dialogs.h"

namespace {

constexpr const char* kStartVariable = "VOR_BENCH_START_NS";

std::int64_t MonotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

std::int64_t StartNs() {
  const char* start = std::getenv(kStartVariable);
  return start != nullptr ? std::strtoll(start, nullptr, 10) : MonotonicNs();
}

double SinceStartMs() { return static_cast<double>(MonotonicNs() - StartNs()) / 1e6; }

// VmHWM of this process, in MB.
double PeakMb() {
  std::ifstream status("/proc/self/status");
  std::string name;
  while (status >> name) {
    double kb = 0;
    if (name == "VmHWM:" && status >> kb) return kb / 1024;
    status.ignore(4096, '\n');
  }
  return 0;
}

void Report(const char* name, double value) { std::printf("%s %.1f\n", name, value); }

// Counts the paints of the memo's viewport and of the window, each when it has finished.
class PaintWatch : public QApplication {
 public:
  using QApplication::QApplication;

  QWidget* viewport = nullptr;
  std::function<bool()> reportShown;  // the report is in the memo
  int viewportPaints = 0;
  std::optional<double> windowPaintedMs;
  std::optional<double> reportPaintedMs;
  double reportPeakMb = 0;

  bool notify(QObject* receiver, QEvent* event) override {
    const bool paint = event->type() == QEvent::Paint;
    const bool result = QApplication::notify(receiver, event);
    if (paint && !windowPaintedMs) windowPaintedMs = SinceStartMs();
    if (paint && receiver == viewport) {
      ++viewportPaints;
      if (!reportPaintedMs && reportShown()) {
        reportPaintedMs = SinceStartMs();
        reportPeakMb = PeakMb();
      }
    }
    return result;
  }

  // Runs the event loop until the viewport has painted again; false after `limitMs`.
  bool WaitForPaint(int limitMs) {
    const int before = viewportPaints;
    QElapsedTimer timer;
    timer.start();
    while (viewportPaints == before) {
      if (timer.elapsed() > limitMs) return false;
      processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
  }
};

class NoDialogs : public vor::viewer::ViewerDialogs {
 public:
  std::optional<QString> AskReportFile(QWidget*, const QString&) override { return std::nullopt; }
  std::optional<QFont> AskFont(QWidget*, const QFont&) override { return std::nullopt; }
  void ShowErrorBox(QWidget*, const QString&, const QString& text) override {
    std::fprintf(stderr, "error box: %s\n", qPrintable(text));
  }
  void ShowWarningBox(QWidget*, const QString&, const QString& text) override {
    std::fprintf(stderr, "warning box: %s\n", qPrintable(text));
  }
};

constexpr int kLoadLimitMs = 300'000;
// An action that does nothing is not painted for: how long to wait for the paint.
constexpr int kMoveLimitMs = 5'000;
constexpr int kCopyLimitMs = 120'000;

void Press(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(target, &press);
  QApplication::sendEvent(target, &release);
}

// Runs `action`, then the event loop until the memo has painted; the time it took.
template <typename Action>
void TimeUntilPainted(PaintWatch& app, const char* name, int limitMs, Action action) {
  app.WaitForPaint(50);  // let what is pending settle first
  QElapsedTimer timer;
  timer.start();
  action();
  if (!app.WaitForPaint(limitMs)) {
    std::printf("%s no-paint\n", name);
    return;
  }
  Report(name, static_cast<double>(timer.nsecsElapsed()) / 1e6);
}

void RunActions(PaintWatch& app, vor::viewer::TRaport_Form& window, QAbstractScrollArea& memo,
                const std::optional<QString>& find) {
  QWidget* keys = memo.viewport()->focusProxy() != nullptr ? memo.viewport()->focusProxy() : &memo;
  TimeUntilPainted(app, "ctrl_end_ms", kMoveLimitMs, [&] { Press(keys, Qt::Key_End, Qt::ControlModifier); });
  // Into the middle untimed, then one page down.
  QScrollBar* bar = memo.verticalScrollBar();
  bar->setValue(bar->maximum() / 2);
  if (auto* edit = qobject_cast<QPlainTextEdit*>(&memo)) {
    edit->setTextCursor(edit->cursorForPosition(QPoint(0, 0)));
  }
  app.WaitForPaint(kMoveLimitMs);
  TimeUntilPainted(app, "page_down_ms", kMoveLimitMs, [&] { Press(keys, Qt::Key_PageDown); });
  TimeUntilPainted(app, "resize_ms", kMoveLimitMs, [&] { window.resize(window.width() + 120, window.height() + 80); });
  QApplication::clipboard()->clear();
  TimeUntilPainted(app, "select_all_copy_ms", kCopyLimitMs, [&] {
    Press(keys, Qt::Key_A, Qt::ControlModifier);
    Press(keys, Qt::Key_C, Qt::ControlModifier);
  });
  const QMimeData* copied = QApplication::clipboard()->mimeData();
  std::printf("clipboard_filled %d\n", copied != nullptr && copied->hasText() ? 1 : 0);
  if (!find) return;
  if (qobject_cast<QPlainTextEdit*>(&memo) != nullptr) {
    std::printf("find_ms skipped\n");
    return;
  }
  // Find: Ctrl+F, the text typed into whatever takes the focus, then Enter.
  Press(keys, Qt::Key_F, Qt::ControlModifier);
  app.processEvents();
  QWidget* field = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &window;
  for (const QChar c : *find) Press(field, 0, Qt::NoModifier, QString(c));
  app.WaitForPaint(200);
  TimeUntilPainted(app, "find_ms", kCopyLimitMs, [&] { Press(field, Qt::Key_Return); });
}

int RunBench(int argc, char** argv) {
  bool actions = false;
  std::optional<QString> find;
  std::optional<std::string> task;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--actions") {
      actions = true;
    } else if (arg == "--find" && i + 1 < argc) {
      find = QString::fromUtf8(argv[++i]);
    } else {
      task = std::string(arg);
    }
  }
  if (!task) {
    std::fprintf(stderr, "usage: vor_bench_viewer [--actions] [--find TEXT] TASK\n");
    return 2;
  }

  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each figure as soon as it is known
  PaintWatch app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("RaportVOR"));
  NoDialogs dialogs;
  vor::viewer::ViewerFileWork files = vor::viewer::ProgramFileWork();
  files.saveViewerSettings = [](vor::viewer::ViewerState&) {};  // the bench leaves no settings behind
  vor::viewer::TRaport_Form window(task, dialogs, files);
  auto* memo = window.findChild<QAbstractScrollArea*>(QStringLiteral("Memo1"));
  if (memo == nullptr) {
    std::fprintf(stderr, "vor_bench_viewer: the window has no Memo1\n");
    return 1;
  }
  app.viewport = memo->viewport();
  // The caption names the report once it is loaded; the memo's next paint shows it.
  app.reportShown = [&window] { return window.windowTitle().startsWith(QStringLiteral(" Raport:")); };
  window.show();

  QElapsedTimer limit;
  limit.start();
  while (!app.reportPaintedMs) {
    if (limit.elapsed() > kLoadLimitMs) {
      std::fprintf(stderr, "vor_bench_viewer: the report was not shown\n");
      return 1;
    }
    app.processEvents(QEventLoop::AllEvents, 10);
  }
  Report("window_painted_ms", app.windowPaintedMs.value_or(0));
  Report("report_painted_ms", *app.reportPaintedMs);
  Report("peak_mb", app.reportPeakMb);
  if (actions) {
    RunActions(app, window, *memo, find);
    Report("peak_after_actions_mb", PeakMb());
  }
  std::fflush(stdout);
  // Tearing down hundreds of megabytes of layout is not part of what is measured.
  std::_Exit(0);
}

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv(kStartVariable) == nullptr) {
    setenv(kStartVariable, std::to_string(MonotonicNs()).c_str(), 1);
    execv("/proc/self/exe", argv);
    std::perror("vor_bench_viewer: exec");
    return 1;
  }
  return RunBench(argc, argv);
}
