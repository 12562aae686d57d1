// The Linux platform's answers: the names SDL gives the windows, as name_windows leaves them in the
// environment: the program's own id unless the user chose one, with SDL's fallback from the Wayland
// name to the X11 one kept.
#include "platform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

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
