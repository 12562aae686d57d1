#include "standard_streams.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace ek {

namespace {

// Where the console lines go; null stands for standard output, which is no constant.
std::FILE* console_file = nullptr;

// The first write error on the console, 0 while there is none.
int first_write_error = 0;

std::FILE* console() {
  return console_file != nullptr ? console_file : stdout;
}

// A failed write is remembered once; the stream's error flag is cleared so that it says nothing
// about the lines that follow.
void note_write_result(bool written) {
  if (!written) {
    if (first_write_error == 0) {
      first_write_error = errno != 0 ? errno : EIO;
    }
    std::clearerr(console());
  }
}

bool put(std::string_view text) {
  return std::fwrite(text.data(), 1, text.size(), console()) == text.size();
}

}  // namespace

std::FILE* point_console_at(std::FILE* file) {
  std::FILE* const before = console();
  console_file = file;
  return before;
}

void write_line(std::string_view line) {
  errno = 0;
  // Every step is tried, so that a failed one still leaves the line end and the flush.
  const bool text_written = put(line);
  const bool end_written = std::fputc('\n', console()) != EOF;
  const bool flushed = std::fflush(console()) == 0;
  note_write_result(text_written && end_written && flushed);
}

void write_text(std::string_view text) {
  errno = 0;
  note_write_result(put(text));
}

int finish_standard_output(const char* program, int status) {
  errno = 0;
  note_write_result(std::fflush(console()) == 0);
  if (first_write_error == 0) {
    return status;
  }
  std::fprintf(stderr, "%s: write error: %s\n",
               program,  // NOLINT(cppcoreguidelines-pro-type-vararg,hicpp-vararg)
               std::strerror(first_write_error));
  return EXIT_FAILURE;
}

}  // namespace ek
