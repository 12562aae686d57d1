// The Linux platform's answers: the guard of the standard descriptors, and the names SDL gives the
// windows, as name_windows leaves them in the environment: the program's own id unless the user
// chose one, with SDL's fallback from the Wayland name to the X11 one kept.
#include "platform.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <string>

#include "desktop/desktop.h"
#include "support/closed_descriptors.h"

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

// The test is linked with ballpair's identity.
const std::string id = "org.example.ballpair";

std::optional<std::string> variable(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::nullopt : std::optional<std::string>(value);
}

void set_or_unset(const char* name, const std::optional<std::string>& value) {
  if (value) {
    setenv(name, value->c_str(), 1);
  } else {
    unsetenv(name);
  }
}

struct naming {
  const char* name;
  std::optional<std::string> x11_before, wayland_before;  // what the user set, if anything
  std::optional<std::string> x11_after, wayland_after;
};

void PrintTo(const naming& n, std::ostream* os) {
  *os << n.name;
}

class NameWindows : public testing::TestWithParam<naming> {};

TEST_P(NameWindows, GivesTheProgramsIdWhereTheUserChoseNone) {
  const naming& n = GetParam();
  set_or_unset("SDL_VIDEO_X11_WMCLASS", n.x11_before);
  set_or_unset("SDL_VIDEO_WAYLAND_WMCLASS", n.wayland_before);
  ek::platform::name_windows();
  EXPECT_EQ(variable("SDL_VIDEO_X11_WMCLASS"), n.x11_after);
  EXPECT_EQ(variable("SDL_VIDEO_WAYLAND_WMCLASS"), n.wayland_after);
}

INSTANTIATE_TEST_SUITE_P(
    UserChoices, NameWindows,
    testing::Values(naming{"none", std::nullopt, std::nullopt, id, id},
                    // SDL's Wayland driver uses the X11 name when it has no Wayland one.
                    naming{"x11_only", "mine", std::nullopt, "mine", std::nullopt},
                    naming{"wayland_only", std::nullopt, "mine", id, "mine"},
                    naming{"both", "mine", "ours", "mine", "ours"}),
    [](const testing::TestParamInfo<naming>& p) { return std::string(p.param.name); });

}  // namespace
