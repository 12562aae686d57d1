// The cases that apply to both display servers, run on a Wayland compositor with no X display to
// fall back on: each program's endings, ballswarm's squares, ballpair's start and steering. That
// SDL chose its Wayland driver is the identity test's to see.
#include <gtest/gtest.h>

#include "cases.h"
#include "wayland_harness.h"

namespace {

using namespace e2e;

class WaylandEnding : public testing::TestWithParam<std::tuple<subject, way_out>> {};

TEST_P(WaylandEnding, EndsWithStatusZeroAfterAnUpdatedLastFrame) {
  check_ending<wayland_run>(std::get<0>(GetParam()), std::get<1>(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Programs, WaylandEnding, testing::ValuesIn(endings()),
                         program_and_case<way_out>);

TEST(Wayland, SwarmDrawsTwentyPixelSquaresInDriftColoursOnBlue) {
  check_swarm_squares<wayland_run>();
}

TEST(Wayland, PairBallZeroStaysStillAndBallOneRunsOnItsRowInTheSameColour) {
  check_pair_start<wayland_run>();
}

TEST(Wayland, PairWasdSteersBallZeroAndItsSpeedStays) {
  check_pair_steering<wayland_run>();
}

}  // namespace
