// Collects what the console helpers write (the swarm's ball lines among them) while it lives.
#pragma once

#include <cstdio>
#include <string>

#include "standard_streams.h"
#include "text.h"

class captured_console {
  // A file of its own, which the C library removes when it is closed.
  std::FILE* file_;
  std::FILE* saved_;

 public:
  captured_console() : file_(std::tmpfile()), saved_(ek::point_console_at(file_)) {}
  captured_console(const captured_console&) = delete;
  captured_console& operator=(const captured_console&) = delete;
  ~captured_console() {
    ek::point_console_at(saved_);
    std::fclose(file_);
  }

  [[nodiscard]] std::string str() const {
    std::string text;
    std::fflush(file_);
    const long size = std::ftell(file_);
    if (size > 0) {
      text.resize(static_cast<std::size_t>(size));
      std::rewind(file_);
      text.resize(std::fread(text.data(), 1, text.size(), file_));
    }
    // Later lines are written at the end again.
    std::fseek(file_, 0, SEEK_END);
    return text;
  }

  // How often a whole line occurs.
  [[nodiscard]] int lines_equal_to(const std::string& line) const {
    return count_lines(str(), line);
  }
};
