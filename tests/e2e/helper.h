// Ends a helper process the tests started (a display server, a compositor) without waiting on it
// for ever: one slow to die costs a few seconds and a line in the output, not the run.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace e2e {

// How long a helper has to end after SIGTERM.
inline constexpr std::chrono::seconds helper_grace{5};

struct helper_ending {
  bool killed = false;  // still running after the grace, so ended by SIGKILL
  int status = 0;       // as waitpid gives it
};

// Asks `pid`, a child of this process, to end with SIGTERM, to its process group if it leads one,
// and reaps it. Still running after `grace`, it and that group are killed with SIGKILL; then what
// it would have removed itself on SIGTERM (`leftovers`, files or folders) is removed, and one line
// on standard error names it (`name`).
helper_ending end_helper(pid_t pid, const std::string& name,
                         const std::vector<std::string>& leftovers = {},
                         std::chrono::steady_clock::duration grace = helper_grace);

}  // namespace e2e
