// Collects what the console helpers write (the swarm's ball lines among them) while it lives.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "standard_streams.h"
#include "text.h"

class captured_console {
  char* text_ = nullptr;
  std::size_t size_ = 0;
  std::FILE* file_;
  std::FILE* saved_;

 public:
  captured_console() : file_(open_memstream(&text_, &size_)), saved_(ek::point_console_at(file_)) {}
  captured_console(const captured_console&) = delete;
  captured_console& operator=(const captured_console&) = delete;
  ~captured_console() {
    ek::point_console_at(saved_);
    std::fclose(file_);
    std::free(text_);  // NOLINT(cppcoreguidelines-no-malloc): open_memstream's buffer
  }

  [[nodiscard]] std::string str() const {
    std::fflush(file_);
    return {text_, size_};
  }

  // How often a whole line occurs.
  [[nodiscard]] int lines_equal_to(const std::string& line) const {
    return count_lines(str(), line);
  }
};
