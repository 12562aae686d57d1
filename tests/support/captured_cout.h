// Collects what the code under test writes to standard output.
#pragma once

#include <iostream>
#include <sstream>
#include <string>

#include "text.h"

class captured_cout {
  std::ostringstream text_;
  std::streambuf* saved_;

 public:
  captured_cout() : saved_(std::cout.rdbuf(text_.rdbuf())) {}
  captured_cout(const captured_cout&) = delete;
  captured_cout& operator=(const captured_cout&) = delete;
  ~captured_cout() { std::cout.rdbuf(saved_); }

  [[nodiscard]] std::string str() const { return text_.str(); }

  // How often a whole line occurs.
  [[nodiscard]] int lines_equal_to(const std::string& line) const {
    return count_lines(text_.str(), line);
  }
};
