// Points standard output, the descriptor itself, somewhere else: what the code under test
// writes then never reaches the console.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>

// Standard output on the given file for what follows.
inline void point_standard_output_at(const char* path) {
  const int fd = open(path, O_WRONLY | O_TRUNC);
  dup2(fd, STDOUT_FILENO);
  close(fd);
}

// Standard output on /dev/null while it lives, then back where it was. Whatever the stream's
// state, nothing written meanwhile shows.
class silenced_standard_output {
  int saved_;

  static void flush() {
    std::cout.flush();
    std::fflush(stdout);
  }

 public:
  silenced_standard_output() : saved_(dup(STDOUT_FILENO)) {
    flush();
    point_standard_output_at("/dev/null");
  }
  silenced_standard_output(const silenced_standard_output&) = delete;
  silenced_standard_output& operator=(const silenced_standard_output&) = delete;
  ~silenced_standard_output() {
    flush();
    dup2(saved_, STDOUT_FILENO);
    close(saved_);
  }
};
