// The console lines of the programs: a failed write to standard output is reported at the end
// instead of lost. (The platform guards the descriptors themselves: platform.h.)
#pragma once

#include <cstdio>
#include <string_view>

namespace ek {

// Points write_line and write_text at `file` (a file for tests, a sink for the benchmarks); null
// points them back at standard output. Returns where they wrote before.
std::FILE* point_console_at(std::FILE* file);

// Writes the line and a line end on standard output and flushes it. A failed write is remembered
// for finish_standard_output and does not keep later lines from being attempted.
void write_line(std::string_view line);

// As write_line, without the line end and the flush.
void write_text(std::string_view text);

// Call last in main, once everything that writes is gone. If any write to standard output failed,
// says so on standard error as "<program>: write error: <reason>" and returns 1; otherwise returns
// status.
int finish_standard_output(const char* program, int status);

}  // namespace ek
