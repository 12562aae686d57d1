// Points the console helpers at a sink while it lives: the swarm's ball lines are still formed
// and flushed as in the programs, but reach no file, so that no I/O is timed. Declare it before
// any ball, so that it outlives them all.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdio>

#include "standard_streams.h"

class quiet_console {
  static ssize_t discard(void* /*cookie*/, const char* /*data*/, std::size_t size) {
    return static_cast<ssize_t>(size);
  }

  std::FILE* sink_ = fopencookie(nullptr, "w", {nullptr, discard, nullptr, nullptr});
  std::FILE* saved_ = ek::point_console_at(sink_);

 public:
  quiet_console() = default;
  quiet_console(const quiet_console&) = delete;
  quiet_console& operator=(const quiet_console&) = delete;
  ~quiet_console() {
    ek::point_console_at(saved_);
    std::fclose(sink_);
  }
};
