// Reading what a test's code or program wrote: a whole file, and the lines in a text.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

inline std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// How many lines of `text` are exactly `line`.
inline int count_lines(const std::string& text, const std::string& line) {
  std::istringstream in(text);
  int count = 0;
  for (std::string l; std::getline(in, l);) {
    count += l == line ? 1 : 0;
  }
  return count;
}
