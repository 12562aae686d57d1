#include "helper.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

namespace e2e {

helper_ending end_helper(pid_t pid, const std::string& name,
                         const std::vector<std::string>& leftovers,
                         std::chrono::steady_clock::duration grace) {
  using namespace std::chrono_literals;
  using clock = std::chrono::steady_clock;
  helper_ending ending;
  if (pid <= 0) {
    return ending;
  }
  // The whole group is asked, and later killed: what the helper started may hold what it holds.
  const bool leads_group = getpgid(pid) == pid;
  kill(leads_group ? -pid : pid, SIGTERM);
  const auto deadline = clock::now() + grace;
  while (clock::now() < deadline) {
    const pid_t reaped = waitpid(pid, &ending.status, WNOHANG);
    if (reaped == pid || (reaped < 0 && errno != EINTR)) {
      return ending;
    }
    std::this_thread::sleep_for(10ms);
  }
  ending.killed = true;
  kill(leads_group ? -pid : pid, SIGKILL);
  // Dead but not yet reaped, it keeps its pid: no other server can judge its lock stale and take
  // its display while its files go.
  siginfo_t info{};
  while (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
  }
  for (const std::string& path : leftovers) {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  while (waitpid(pid, &ending.status, 0) < 0 && errno == EINTR) {
  }
  // One write, so that the line stays whole among what others print.
  std::cerr << (name + " needed SIGKILL: still running " +
                std::to_string(std::chrono::duration_cast<std::chrono::seconds>(grace).count()) +
                " s after SIGTERM\n");
  return ending;
}

}  // namespace e2e
