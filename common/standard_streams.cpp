#include "standard_streams.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>

namespace ek {

namespace {

// The first write error on standard output, 0 while there is none.
int first_write_error = 0;

// A failed stream stops writing for good; clearing it keeps the later lines coming.
void note_write_result() {
  if (!std::cout) {
    if (first_write_error == 0) {
      first_write_error = errno != 0 ? errno : EIO;
    }
    std::cout.clear();
  }
}

}  // namespace

void write_line(std::string_view line) {
  errno = 0;
  std::cout << line << std::endl;
  note_write_result();
}

void write_text(std::string_view text) {
  errno = 0;
  std::cout << text;
  note_write_result();
}

int finish_standard_output(const char* program, int status) {
  errno = 0;
  std::cout.flush();
  note_write_result();
  if (first_write_error == 0) {
    return status;
  }
  std::cerr << program << ": write error: " << std::strerror(first_write_error) << '\n';
  return EXIT_FAILURE;
}

}  // namespace ek
