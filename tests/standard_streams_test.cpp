#include "standard_streams.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "ek_funktions.h"
#include "support/standard_output.h"
#include "support/text.h"

namespace {

// Each writer's own failed write, alone on the failing stream: the line writer's flush, a text
// longer than any buffer, and the single character on an unbuffered stream, where its own write
// fails. Nothing more is written there, so a writer that dropped its error is not rescued by the
// next one's; and the lines after it, elsewhere, are still written.
TEST(FinishStandardOutputDeathTest, AFailedWriteTurnsTheStatusIntoOneAndIsNamedOnce) {
  const struct {
    const char* name;
    void (*lose)();
  } writers[] = {
      {"line", [] { ek::write_line("lost"); }},
      {"text", [] { ek::write_text(std::string(1 << 20, 'x')); }},
      {"character",
       [] {
         std::setvbuf(stdout, nullptr, _IONBF, 0);
         ek::print_char('x');
       }},
  };
  std::string kept = testing::TempDir() + "standard-output-XXXXXX";
  close(mkstemp(kept.data()));
  for (const auto& writer : writers) {
    for (const int status : {0, 1}) {
      EXPECT_EXIT(
          {
            point_standard_output_at("/dev/full");
            writer.lose();
            point_standard_output_at(kept.c_str());
            ek::write_line("kept");
            std::exit(ek::finish_standard_output("ballswarm", status));
          },
          testing::ExitedWithCode(1), "^ballswarm: write error: No space left on device\n$")
          << writer.name;
      EXPECT_EQ(read_file(kept), "kept\n") << writer.name;
    }
  }
  unlink(kept.c_str());
}

TEST(FinishStandardOutputDeathTest, WithoutAFailureTheStatusStaysAndNothingIsSaid) {
  for (const int status : {0, 1}) {
    EXPECT_EXIT(
        {
          point_standard_output_at("/dev/null");
          ek::write_line("fine");
          ek::write_text("unended");
          std::exit(ek::finish_standard_output("ballpair", status));
        },
        testing::ExitedWithCode(status), "^$");
  }
}

// A written line is on its way at once: a process that ends abruptly right after it (_exit, which
// flushes nothing) has still put every line in the file, whoever wrote it.
TEST(WriteLineDeathTest, EachLineReachesTheFileBeforeAnAbruptEnd) {
  std::string kept = testing::TempDir() + "standard-output-XXXXXX";
  close(mkstemp(kept.data()));
  EXPECT_EXIT(
      {
        point_standard_output_at(kept.c_str());
        ek::write_line("kept");
        ek::print_number(21);
        _exit(0);
      },
      testing::ExitedWithCode(0), "^$");
  EXPECT_EQ(read_file(kept), "kept\nDie Zahl ist: 21\nDas doppelte der Zahl ist: 42\n");
  unlink(kept.c_str());
}

// Text left unflushed fails only when the end flushes it; that failure counts too.
TEST(FinishStandardOutputDeathTest, TheFinalFlushIsChecked) {
  EXPECT_EXIT(
      {
        point_standard_output_at("/dev/full");
        ek::write_text("unended");
        std::exit(ek::finish_standard_output("ballpair", 0));
      },
      testing::ExitedWithCode(1), "^ballpair: write error: No space left on device\n$");
}

}  // namespace
