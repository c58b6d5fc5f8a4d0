// Times a program from its exec to the first paint of its first window, as an X
// server sees it: the first DAMAGE report on a top-level window the program made.
// Nothing in the program is changed or asked. Prints the microseconds on stdout,
// then stops the program.
//
//   first_paint_timer PROGRAM [ARGUMENT...]      (DISPLAY must name the server)
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <optional>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kGiveUpAfter = std::chrono::seconds(20);

// Windows that vanish before their damage object is made, or cannot be painted at
// all (input-only windows), only cost an error reply.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

pid_t Start(char** argv) {
  const pid_t child = ::fork();
  if (child == 0) {
    ::execvp(argv[0], argv);
    std::perror(argv[0]);
    ::_exit(127);
  }
  return child;
}

void Stop(pid_t child) {
  ::kill(child, SIGKILL);  // no close event: the program saves nothing
  ::waitpid(child, nullptr, 0);
}

// The first damage report on any new top-level window, or nothing when the program
// ended or the wait ran out first.
std::optional<Clock::time_point> WaitForFirstPaint(Display* display, int damageEvent, pid_t child,
                                                   Clock::time_point start) {
  const int fd = ConnectionNumber(display);
  while (Clock::now() - start < kGiveUpAfter) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == CreateNotify && !event.xcreatewindow.override_redirect) {
        XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
      } else if (event.type == damageEvent + XDamageNotify) {
        return Clock::now();
      }
    }
    if (::waitpid(child, nullptr, WNOHANG) == child) return std::nullopt;
    pollfd waiting{fd, POLLIN, 0};
    ::poll(&waiting, 1, 50);
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: first_paint_timer PROGRAM [ARGUMENT...]\n", stderr);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fputs("first_paint_timer: cannot open the display\n", stderr);
    return 2;
  }
  int damageEvent = 0;
  int damageError = 0;
  if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
    std::fputs("first_paint_timer: the X server has no DAMAGE extension\n", stderr);
    return 2;
  }
  XSetErrorHandler(IgnoreError);
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);

  const Clock::time_point start = Clock::now();
  const pid_t child = Start(argv + 1);
  const std::optional<Clock::time_point> painted = WaitForFirstPaint(display, damageEvent, child, start);
  Stop(child);
  XCloseDisplay(display);
  if (!painted) {
    std::fprintf(stderr, "first_paint_timer: %s painted nothing\n", argv[1]);
    return 1;
  }
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(*painted - start).count();
  std::printf("%lld\n", static_cast<long long>(micros));
  return 0;
}
