// Watches a window program from outside while it loads a file, and while the file grows:
// its processor time (utime + stime of /proc/PID/stat, sampled every few milliseconds),
// its peak memory, and how soon its top-level window answers _NET_WM_PING, the window
// manager's "are you alive" message. Nothing in the program is changed or asked.
//
//   vor_bench_window_probe [--ping-ms N] [--quiet-ms N] [--follow COMMAND] [--follow-ping-ms N]
//                          [--give-up-s N] [--trace] -- PROGRAM [ARG...]
//
// The program is done with its work once its processor time has not grown for
// --quiet-ms; the work's time is that of the last growth. Loading is the work from the
// start. With --ping-ms the window is pinged that often from the moment it is mapped
// until loading is done. With --follow, COMMAND (run by /bin/sh, e.g. one that appends
// to the file) starts once loading is done; then the processor time it costs the
// program and the answers to pings every --follow-ping-ms are taken until the program
// is done after COMMAND has ended. Then the program is killed: it saves nothing.
// --trace writes every growth of the processor time to stderr.
//
// Prints "name value" lines (milliseconds, MB); DISPLAY must name an X server. No
// window manager is needed: a Qt window answers a ping whoever sends it, by sending
// the message back to the root window, where this probe listens for it.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace vor::bench {
namespace {

using Clock = std::chrono::steady_clock;
using Ms = std::chrono::milliseconds;
constexpr Ms kSampleEvery{5};
// Replies still missing when a phase ends are waited for this long, then counted as
// silent until then.
constexpr Ms kLastRepliesWait{2000};

struct Options {
  Ms pingEvery{0};
  Ms quiet{1000};
  std::string follow;
  Ms followPingEvery{50};
  std::chrono::seconds giveUp{300};
  bool trace = false;  // every growth of the processor time on stderr
  char** program = nullptr;
};

double ToMs(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Processor time of the whole process (every thread, living or ended), in ticks.
std::optional<long long> CpuTicks(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string stat;
  if (!std::getline(file, stat)) return std::nullopt;
  // The command name in parentheses may hold blanks: the fields count from its end.
  const auto close = stat.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  long long utime = 0;
  long long stime = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) utime = std::atoll(field.c_str());
    if (i == 15) stime = std::atoll(field.c_str());
  }
  return utime + stime;
}

double TicksToMs(long long ticks) {
  return static_cast<double>(ticks) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// VmHWM of the process, in MB.
double PeakMb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string name;
  while (status >> name) {
    double kb = 0;
    if (name == "VmHWM:" && status >> kb) return kb / 1024;
    status.ignore(4096, '\n');
  }
  return 0;
}

pid_t Spawn(char** argv) {
  const pid_t child = ::fork();
  if (child == 0) {
    ::execvp(argv[0], argv);
    std::perror(argv[0]);
    ::_exit(127);
  }
  return child;
}

struct Atoms {
  xcb_atom_t wmProtocols = XCB_NONE;
  xcb_atom_t ping = XCB_NONE;
  xcb_atom_t pid = XCB_NONE;
};

xcb_atom_t Intern(xcb_connection_t* connection, std::string_view name) {
  const auto cookie = xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data());
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
  return reply ? reply->atom : XCB_NONE;
}

// The 32-bit values of a window's property (empty when it has none).
std::vector<std::uint32_t> Property32(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property) {
  const auto cookie = xcb_get_property(connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 64);
  std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
      xcb_get_property_reply(connection, cookie, nullptr), &std::free);
  if (!reply || reply->format != 32) return {};
  const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
  return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

// The answers to the pings of one phase. Serials go on from the phase before, so that a
// late answer to one of its pings is not taken for an answer in this one.
class PingLog {
 public:
  explicit PingLog(std::uint32_t firstSerial = 0) : firstSerial_(firstSerial) {}
  void Sent(Clock::time_point at) {
    sent_.push_back(at);
    answered_.emplace_back();
  }
  void Answered(std::uint32_t serial, Clock::time_point at) {
    if (serial < firstSerial_) return;
    const std::size_t index = serial - firstSerial_;
    if (index < answered_.size() && !answered_[index]) answered_[index] = at;
  }
  std::uint32_t NextSerial() const { return firstSerial_ + static_cast<std::uint32_t>(sent_.size()); }
  bool AllAnswered() const {
    return std::all_of(answered_.begin(), answered_.end(), [](const auto& a) { return a.has_value(); });
  }

  // Of the pings sent before `cutoff`: the count, how many were never answered, the 95th
  // percentile and the longest wait in ms. An unanswered ping waited until `end`.
  void Print(const char* prefix, Clock::time_point cutoff, Clock::time_point end) const {
    std::vector<double> waits;
    int missing = 0;
    for (std::size_t i = 0; i < sent_.size() && sent_[i] < cutoff; ++i) {
      missing += answered_[i] ? 0 : 1;
      waits.push_back(ToMs(answered_[i].value_or(end) - sent_[i]));
    }
    std::sort(waits.begin(), waits.end());
    std::printf("%spings %zu\n%sunanswered %d\n", prefix, waits.size(), prefix, missing);
    if (waits.empty()) return;
    const std::size_t rank = (95 * waits.size() + 99) / 100;  // nearest rank
    std::printf("%sping_p95_ms %.1f\n%sping_worst_ms %.1f\n", prefix, waits[rank - 1], prefix, waits.back());
  }

 private:
  std::uint32_t firstSerial_;
  std::vector<Clock::time_point> sent_;
  std::vector<std::optional<Clock::time_point>> answered_;
};

class Probe {
 public:
  Probe(xcb_connection_t* connection, xcb_window_t root, Options options)
      : connection_(connection), options_(std::move(options)) {
    atoms_ = {Intern(connection, "WM_PROTOCOLS"), Intern(connection, "_NET_WM_PING"),
              Intern(connection, "_NET_WM_PID")};
    // Mapped top-level windows, and the pings sent back to the root window.
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));  // a round trip
  }

  int Run() {
    start_ = Clock::now();
    pid_ = Spawn(options_.program);
    const int result = Measure();
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    return result;
  }

 private:
  int Measure() {
    if (!WaitForLoad()) return 1;
    std::printf("window_ms %.1f\nload_ms %.1f\nload_cpu_ms %.1f\npeak_mb %.1f\n", ToMs(mapped_ - start_),
                ToMs(lastGrowth_ - start_), TicksToMs(ticks_), PeakMb(pid_));
    if (options_.pingEvery.count() > 0) {
      // Pings sent after the last growth fall in the quiet time that showed the end.
      const Clock::time_point loaded = lastGrowth_;
      log_.Print("", loaded, WaitForLastReplies());
    }
    std::fflush(stdout);
    return options_.follow.empty() ? 0 : Follow();
  }

  // Runs until the processor time has not grown for the quiet time, pinging meanwhile.
  bool WaitForLoad() {
    lastGrowth_ = start_;
    const bool pinging = options_.pingEvery.count() > 0;
    while (true) {
      const Clock::time_point now = Clock::now();
      if (now - start_ > options_.giveUp) return Fail("loading did not end in time");
      if (!Sample()) return false;
      if (window_ && now - lastGrowth_ >= options_.quiet) return true;
      if (pinging) PingWhenDue(options_.pingEvery);
      Serve(window_ && pinging ? std::min(nextSample_, nextPing_) : nextSample_);
    }
  }

  // Runs the follow command, then until the program has been quiet for the quiet time
  // after it ended, pinging all along.
  int Follow() {
    log_ = PingLog(log_.NextSerial());
    const long long ticksBefore = ticks_;
    const Clock::time_point begun = Clock::now();
    const char* shell[] = {"/bin/sh", "-c", options_.follow.c_str(), nullptr};
    const pid_t follower = Spawn(const_cast<char**>(shell));
    std::optional<Clock::time_point> followEnded;
    nextPing_ = begun;
    while (true) {
      const Clock::time_point now = Clock::now();
      if (now - begun > options_.giveUp) {
        Fail("following did not end in time");
        return 1;
      }
      if (!followEnded && ::waitpid(follower, nullptr, WNOHANG) == follower) followEnded = now;
      if (followEnded && now - std::max(*followEnded, lastGrowth_) >= options_.quiet) break;
      if (!Sample()) return 1;
      PingWhenDue(options_.followPingEvery);
      Serve(std::min(nextSample_, nextPing_));
    }
    const Clock::time_point done = std::max(*followEnded, lastGrowth_);
    std::printf("follow_ms %.1f\nfollow_busy_after_ms %.1f\nfollow_cpu_ms %.1f\nfollow_peak_mb %.1f\n",
                ToMs(*followEnded - begun), ToMs(done - *followEnded), TicksToMs(ticks_ - ticksBefore), PeakMb(pid_));
    log_.Print("follow_", done, WaitForLastReplies());
    return 0;
  }

  bool Fail(const char* why) {
    std::fprintf(stderr, "vor_bench_window_probe: %s: %s\n", options_.program[0], why);
    return false;
  }

  // One reading of the processor time when it is due; false when the program has ended.
  bool Sample() {
    const Clock::time_point now = Clock::now();
    if (now < nextSample_) return true;
    nextSample_ = now + kSampleEvery;
    if (::waitpid(pid_, nullptr, WNOHANG) == pid_) return Fail("the program ended");
    const std::optional<long long> ticks = CpuTicks(pid_);
    if (!ticks) return Fail("its processor time cannot be read");
    if (*ticks > ticks_) {
      if (options_.trace) std::fprintf(stderr, "%.1f ms: cpu %.0f ms\n", ToMs(now - start_), TicksToMs(*ticks));
      ticks_ = *ticks;
      lastGrowth_ = now;
    }
    return true;
  }

  void PingWhenDue(Ms every) {
    if (!window_) return;
    const Clock::time_point now = Clock::now();
    if (now < nextPing_) return;
    nextPing_ = std::max(nextPing_ + every, now);
    // The serial rides in a field the protocol leaves unused and the reply copies.
    xcb_client_message_event_t ping{};
    ping.response_type = XCB_CLIENT_MESSAGE;
    ping.format = 32;
    ping.window = *window_;
    ping.type = atoms_.wmProtocols;
    ping.data.data32[0] = atoms_.ping;
    ping.data.data32[1] = XCB_CURRENT_TIME;
    ping.data.data32[2] = *window_;
    ping.data.data32[3] = log_.NextSerial();
    log_.Sent(now);
    xcb_send_event(connection_, 0, *window_, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&ping));
    xcb_flush(connection_);
  }

  // Waits for the replies still missing, a while; returns when it stopped waiting.
  Clock::time_point WaitForLastReplies() {
    const Clock::time_point until = Clock::now() + kLastRepliesWait;
    while (!log_.AllAnswered() && Clock::now() < until) Serve(std::min(until, Clock::now() + kSampleEvery));
    return Clock::now();
  }

  // Handles the X events that come until `until`.
  void Serve(Clock::time_point until) {
    xcb_flush(connection_);
    while (true) {
      while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        Handle(*event);
        std::free(event);
      }
      const auto left = std::chrono::ceil<Ms>(until - Clock::now()).count();
      if (left <= 0) return;
      pollfd waiting{xcb_get_file_descriptor(connection_), POLLIN, 0};
      if (::poll(&waiting, 1, static_cast<int>(left)) <= 0) return;
    }
  }

  void Handle(const xcb_generic_event_t& event) {
    const Clock::time_point now = Clock::now();
    switch (event.response_type & 0x7f) {
      case XCB_MAP_NOTIFY: {
        const auto& map = reinterpret_cast<const xcb_map_notify_event_t&>(event);
        if (!window_ && IsProgramsWindow(map.window)) {
          window_ = map.window;
          mapped_ = now;
          nextPing_ = now;
        }
        return;
      }
      case XCB_CLIENT_MESSAGE: {
        const auto& reply = reinterpret_cast<const xcb_client_message_event_t&>(event);
        if (reply.type == atoms_.wmProtocols && reply.data.data32[0] == atoms_.ping && window_ &&
            reply.data.data32[2] == *window_) {
          log_.Answered(reply.data.data32[3], now);
        }
        return;
      }
      default: return;
    }
  }

  // A window of the program that answers pings: the program's window, not a helper's.
  bool IsProgramsWindow(xcb_window_t window) {
    const auto pid = Property32(connection_, window, atoms_.pid);
    if (pid.empty() || static_cast<pid_t>(pid[0]) != pid_) return false;
    const auto protocols = Property32(connection_, window, atoms_.wmProtocols);
    return std::find(protocols.begin(), protocols.end(), atoms_.ping) != protocols.end();
  }

  xcb_connection_t* connection_;
  Options options_;
  Atoms atoms_;
  pid_t pid_ = 0;
  Clock::time_point start_;
  Clock::time_point nextSample_;
  Clock::time_point nextPing_;
  Clock::time_point lastGrowth_;
  long long ticks_ = 0;
  std::optional<xcb_window_t> window_;
  Clock::time_point mapped_;
  PingLog log_;
};

std::optional<Options> ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--") {
      if (i + 1 >= argc) return std::nullopt;
      options.program = argv + i + 1;
      return options;
    }
    if (arg == "--trace") {
      options.trace = true;
      continue;
    }
    if (i + 1 >= argc) return std::nullopt;
    const char* value = argv[++i];
    if (arg == "--ping-ms") {
      options.pingEvery = Ms(std::atoi(value));
    } else if (arg == "--quiet-ms") {
      options.quiet = Ms(std::atoi(value));
    } else if (arg == "--follow") {
      options.follow = value;
    } else if (arg == "--follow-ping-ms") {
      options.followPingEvery = Ms(std::max(1, std::atoi(value)));
    } else if (arg == "--give-up-s") {
      options.giveUp = std::chrono::seconds(std::atoi(value));
    } else {
      return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace
}  // namespace vor::bench

int main(int argc, char** argv) {
  const auto options = vor::bench::ParseOptions(argc, argv);
  if (!options) {
    std::fputs(
        "usage: vor_bench_window_probe [--ping-ms N] [--quiet-ms N] [--follow COMMAND] [--follow-ping-ms N]\n"
        "                              [--give-up-s N] [--trace] -- PROGRAM [ARG...]\n",
        stderr);
    return 2;
  }
  int screenNumber = 0;
  xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
  if (xcb_connection_has_error(connection) != 0) {
    std::fputs("vor_bench_window_probe: cannot connect to the X server\n", stderr);
    return 2;
  }
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
  for (int i = 0; i < screenNumber; ++i) xcb_screen_next(&screens);
  const int result = vor::bench::Probe(connection, screens.data->root, *options).Run();
  xcb_disconnect(connection);
  return result;
}
