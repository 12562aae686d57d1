#include "standard_streams.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "desktop/desktop.h"
#include "ek_funktions.h"
#include "support/closed_descriptors.h"
#include "support/standard_output.h"
#include "support/text.h"

namespace {

bool same_file(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_rdev == b.st_rdev;
}

// In the child: each descriptor that was closed must now be /dev/null, open in the direction the
// stream is used in; each that was open must be what it was.
int check_descriptors(const std::array<struct stat, 3>& before, const closed_descriptors& closed) {
  struct stat null {};
  stat("/dev/null", &null);
  for (int d = 0; d < 3; ++d) {
    struct stat now {};
    if (fstat(d, &now) != 0) {
      return 10 + d;
    }
    const auto i = static_cast<std::size_t>(d);
    if (!closed[i]) {
      if (!same_file(now, before[i])) {
        return 20 + d;
      }
      continue;
    }
    const int mode = fcntl(d, F_GETFL) & O_ACCMODE;
    if (!same_file(now, null) || mode != (d == 0 ? O_RDONLY : O_WRONLY)) {
      return 30 + d;
    }
  }
  return 0;
}

// In the child: closes the descriptors marked, guards them, and exits with what the check found.
[[noreturn]] void close_guard_and_check(const closed_descriptors& closed) {
  std::array<struct stat, 3> before{};
  for (int d = 0; d < 3; ++d) {
    fstat(d, &before[static_cast<std::size_t>(d)]);
    if (closed[static_cast<std::size_t>(d)]) {
      close(d);
    }
  }
  ek::platform::guard_standard_descriptors();
  _exit(check_descriptors(before, closed));
}

TEST(GuardStandardDescriptorsDeathTest, OpensNullOnEachClosedOneAndLeavesTheOthers) {
  expect_guarded_in_each_case(close_guard_and_check);
}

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
