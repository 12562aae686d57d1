// Standard input, output and error as a careful Unix program treats them: never closed while it
// runs, and a failed write to standard output reported at the end instead of lost.
#pragma once

#include <cstdio>
#include <string_view>

namespace ek {

// Call first in main, before anything opens a descriptor. Opens /dev/null on each of descriptors
// 0, 1 and 2 that is closed, so that no later open (SDL's display connection above all) can land
// there and receive what is meant for the console. Ends the program with status 1 if /dev/null
// cannot be opened.
void guard_standard_descriptors();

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

// A program's whole main: guards the descriptors, runs `run`, which returns the exit status once
// everything it built (and everything that writes) is gone, then reports a lost write.
int run_program(const char* program, int (*run)());

}  // namespace ek
