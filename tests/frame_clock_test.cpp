#include "frame_clock.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A clock that advances by one millisecond at every reading, as a busy-waiting caller sees it,
// after an optional jump at a given reading.
struct fake_clock {
  Uint32 now;
  std::vector<Uint32> readings;

  Uint32 operator()() {
    readings.push_back(now);
    return now++;
  }
};

struct clock_case {
  const char* name;
  Uint32 tick;           // the field before the step
  Uint32 start;          // the clock's first reading
  float delta;           // what the step yields
  Uint32 new_tick;       // the field after the step
  std::size_t readings;  // every reading of the wait, then one to measure and one to remember
};

void PrintTo(const clock_case& c, std::ostream* os) {
  *os << c.name;
}

class FrameClock : public testing::TestWithParam<clock_case> {};

TEST_P(FrameClock, WaitsMeasuresCapsAndRemembers) {
  const clock_case& c = GetParam();
  fake_clock clock{c.start, {}};
  Uint32 tick = c.tick;

  EXPECT_FLOAT_EQ(frame_clock_step(tick, clock), c.delta);
  EXPECT_EQ(tick, c.new_tick);
  // The wait stops at the first reading 16 ms past the tick, then two more readings follow.
  ASSERT_EQ(clock.readings.size(), c.readings);
  const Uint32 last_wait_reading = clock.readings[clock.readings.size() - 3];
  EXPECT_LE(static_cast<Sint32>(c.tick + 16 - last_wait_reading), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameClock,
    testing::Values(
        // 3 ms after the last step: reads 1003 to 1016 while waiting, measures at 1017,
        // remembers 1018.
        clock_case{"ThreeMillisecondsLater", 1000, 1003, 0.017F, 1018, 16},
        // A 2 s stall is capped: the simulation slows down instead of jumping.
        clock_case{"TwoSecondStall", 1000, 3000, 0.05F, 3002, 3},
        // The first step measures from SDL's start; under 50 ms it is not capped.
        clock_case{"FirstStepEarly", 0, 5, 0.017F, 18, 14},
        clock_case{"FirstStepLate", 0, 700, 0.05F, 702, 3},
        // 16 ms have passed exactly: no wait at all.
        clock_case{"ExactlySixteen", 500, 516, 0.017F, 518, 3},
        // Tick just before the 32-bit wrap; the wait must run on past it to 8.
        clock_case{"AcrossTheWrap", 0xFFFFFFF8U, 0xFFFFFFFAU, 0.017F, 10, 17}),
    [](const testing::TestParamInfo<clock_case>& p) { return p.param.name; });

// What the browser's loop asks before it runs a frame: due once 16 ms have passed, across the wrap.
TEST(FrameClockDue, SixteenMillisecondsAfterTheTick) {
  const struct {
    Uint32 tick;
    Uint32 now;
    bool due;
  } cases[] = {
      {1000, 1000, false}, {1000, 1015, false},     {1000, 1016, true},
      {1000, 3000, true},  {0xFFFFFFF8U, 7, false}, {0xFFFFFFF8U, 8, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(frame_clock_due(c.tick, c.now), c.due) << c.tick << " then " << c.now;
  }
}

}  // namespace
