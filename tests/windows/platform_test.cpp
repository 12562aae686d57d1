// Windows' answers to platform.h that show only inside the process: the standard descriptors'
// guard and the console's code page. (The driver and the windows are seen end to end, under
// Wine.) Run on a console, as from a Command Prompt: the tests' emulator gives them one.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <io.h>
#include <windows.h>

#include <array>
#include <cstdlib>

#include "desktop/desktop.h"
#include "support/closed_descriptors.h"

namespace {

// What a descriptor is to the C runtime: its Windows handle, -1 when closed.
intptr_t handle_of(int descriptor) {
  return _get_osfhandle(descriptor);
}

// In the child: each descriptor that was closed must now be the null device (a character device
// that reads as empty and takes every write), open in the direction the stream is used in; each
// that was open must be what it was.
int check_descriptors(const std::array<intptr_t, 3>& before, const closed_descriptors& closed) {
  for (int d = 0; d < 3; ++d) {
    const auto i = static_cast<std::size_t>(d);
    const intptr_t now = handle_of(d);
    if (!closed[i]) {
      if (now != before[i]) {
        return 20 + d;
      }
      continue;
    }
    // The C runtime hands the stream's handle over as an integer.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    if (now < 0 || GetFileType(reinterpret_cast<HANDLE>(now)) != FILE_TYPE_CHAR) {
      return 30 + d;
    }
    char byte = 0;
    const bool reads = _read(d, &byte, 1) == 0;
    const bool writes = _write(d, "x", 1) == 1;
    if (reads != (d == 0) || writes != (d != 0)) {
      return 40 + d;
    }
  }
  return 0;
}

// In the child: closes the descriptors marked, guards them, and exits with what the check found.
[[noreturn]] void close_guard_and_check(const closed_descriptors& closed) {
  std::array<intptr_t, 3> before{};
  for (int d = 0; d < 3; ++d) {
    before[static_cast<std::size_t>(d)] = handle_of(d);
    if (closed[static_cast<std::size_t>(d)]) {
      _close(d);
    }
  }
  ek::platform::guard_standard_descriptors();
  std::_Exit(check_descriptors(before, closed));
}

TEST(GuardStandardDescriptorsDeathTest, OpensNulOnEachClosedOneAndLeavesTheOthers) {
  expect_guarded_in_each_case(close_guard_and_check);
}

// The lines are UTF-8: while the program runs its console shows them so, and the console it
// shares with the shell that started it gets its own code page back when it ends.
TEST(ConsoleDeathTest, ShowsUtf8WhileTheProgramRunsAndGetsItsCodePageBack) {
  ASSERT_NE(GetConsoleOutputCP(), 0U) << "no console";
  const UINT western = 437;  // a Western console's default
  ASSERT_NE(SetConsoleOutputCP(western), 0);
  EXPECT_EXIT(
      {
        ek::platform::guard_standard_descriptors();
        std::exit(GetConsoleOutputCP() == CP_UTF8 ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
  EXPECT_EQ(GetConsoleOutputCP(), western);
}

}  // namespace
