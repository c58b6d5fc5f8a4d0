#pragma once
// Runs part of a test as a user whom file permissions bind. Root passes every
// permission check, so a test of an unwritable folder run as root (as CI runs
// it) would test nothing: the part then runs in a child process as nobody.
#include <grp.h>
#include <pwd.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <optional>

namespace vor::viewer::testing {

struct UnprivilegedUser {
  uid_t uid;
  gid_t gid;
};

// The test's own user, or nobody when the test runs as root; nothing when
// root and the system knows no nobody.
inline std::optional<UnprivilegedUser> PermissionBoundUser() {
  if (::geteuid() != 0) return UnprivilegedUser{::geteuid(), ::getegid()};
  const passwd* nobody = ::getpwnam("nobody");
  if (nobody == nullptr || nobody->pw_uid == 0) return std::nullopt;
  return UnprivilegedUser{nobody->pw_uid, nobody->pw_gid};
}

enum class ChildResult {
  Passed,
  Failed,
  CouldNotArrange,  // the conditions the work needs could not be had: skip
};

// Runs `work` in a child process as `user` and waits for it. The child never
// returns into the test: what it finds goes out through its exit status, and
// a crash counts as a failure.
inline ChildResult RunInChildAs(const UnprivilegedUser& user, const std::function<ChildResult()>& work) {
  constexpr int kFailed = 1;
  constexpr int kCouldNotArrange = 77;
  std::fflush(nullptr);  // nothing buffered is written twice
  const pid_t pid = ::fork();
  if (pid < 0) return ChildResult::CouldNotArrange;
  if (pid == 0) {
    // Root gives up its groups, then the group, then the user, for good.
    if (::geteuid() != user.uid &&
        (::setgroups(0, nullptr) != 0 || ::setgid(user.gid) != 0 || ::setuid(user.uid) != 0)) {
      ::_exit(kCouldNotArrange);
    }
    const ChildResult result = work();
    std::fflush(nullptr);
    ::_exit(result == ChildResult::Passed ? 0 : result == ChildResult::Failed ? kFailed : kCouldNotArrange);
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return ChildResult::Failed;
  }
  if (!WIFEXITED(status)) return ChildResult::Failed;
  if (WEXITSTATUS(status) == 0) return ChildResult::Passed;
  return WEXITSTATUS(status) == kCouldNotArrange ? ChildResult::CouldNotArrange : ChildResult::Failed;
}

}  // namespace vor::viewer::testing
