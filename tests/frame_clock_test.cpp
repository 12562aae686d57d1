#include "frame_clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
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

  EXPECT_FLOAT_EQ(frame_clock_step<true>(tick, clock), c.delta);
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

// Where the platform paces the frames, the step measures at once: no reading beyond the two.
TEST(FrameClockWithoutWait, MeasuresCapsAndRemembers) {
  const struct {
    Uint32 tick;
    Uint32 start;
    float delta;
    Uint32 new_tick;
  } cases[] = {
      {1000, 1003, 0.003F, 1004},             // 3 ms after the last step: no wait for 16
      {1000, 1017, 0.017F, 1018},             // a 60 Hz refresh later
      {1000, 3000, 0.05F, 3001},              // a stall, capped
      {0xFFFFFFF8U, 0xFFFFFFFFU, 0.007F, 0},  // across the wrap
  };
  for (const auto& c : cases) {
    fake_clock clock{c.start, {}};
    Uint32 tick = c.tick;
    EXPECT_FLOAT_EQ(frame_clock_step<false>(tick, clock), c.delta) << c.start;
    EXPECT_EQ(tick, c.new_tick) << c.start;
    EXPECT_EQ(clock.readings.size(), 2U) << c.start;
  }
}

// The frame clock's wait: due once 16 ms have passed, across the wrap.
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

// One call of the platform's frame callback: the pace before it, the clock, what it decides.
TEST(FramePace, RunsWhenDueAndNotTooSoon) {
  const struct {
    const char* what;
    frame_pace pace;
    Sint64 now;
    bool runs;
    frame_pace next;
  } cases[] = {
      {"before the due time", {16000, 0}, 15999, false, {16000, 0}},
      {"at the due time", {16000, 0}, 16000, true, {32000, 16000}},
      {"a refresh of 16.7 ms", {16000, 0}, 16667, true, {32000, 16667}},
      // The last frame came late: the due time has passed, but 12 ms must still pass.
      {"due but too soon", {20000, 9000}, 20999, false, {20000, 9000}},
      {"a late frame made up", {20000, 9000}, 21000, true, {36000, 21000}},
      {"a whole period late", {16000, 0}, 32000, true, {32000, 32000}},
      // Further behind, the due times start again: the next frame may come 12 ms after this one.
      {"after a stall", {16000, 0}, 32001, true, {44001, 32001}},
      {"after a hidden page", {16000, 0}, 5000000, true, {5012000, 5000000}},
  };
  for (const auto& c : cases) {
    const frame_pace_decision decision = frame_pace_decide(c.pace, c.now);
    EXPECT_EQ(decision.runs, c.runs) << c.what;
    EXPECT_EQ(decision.next.due, c.next.due) << c.what;
    EXPECT_EQ(decision.next.last, c.next.last) << c.what;
  }
  // The first frame comes 16 ms after the set-up, the first step that the frame clock measures.
  EXPECT_FALSE(frame_pace_decide(frame_pace_start(250000), 265999).runs);
  EXPECT_TRUE(frame_pace_decide(frame_pace_start(250000), 266000).runs);
}

struct pace_run {
  std::vector<Sint64> frames;  // when each frame ran
  std::size_t calls = 0;
};

// Ten seconds of calls `period` microseconds apart after the set-up, each up to `jitter` late (a
// fixed seed), as the platform makes them: it asks, and runs the frame it is told to.
pace_run call_back(Sint64 period, Sint64 jitter) {
  std::mt19937 late(29);
  pace_run run;
  const Sint64 start = 1000000;
  frame_pace pace = frame_pace_start(start);
  for (Sint64 at = start + period; at < start + 10000000; at += period) {
    const Sint64 now =
        at + (jitter > 0 ? static_cast<Sint64>(late() % static_cast<Uint32>(jitter)) : 0);
    const frame_pace_decision decision = frame_pace_decide(pace, now);
    pace = decision.next;
    run.calls += 1;
    if (decision.runs) {
      run.frames.push_back(now);
    }
  }
  return run;
}

TEST(FramePace, EveryRefreshRate) {
  const struct {
    Sint64 period;  // between calls, microseconds
    Sint64 jitter;  // how late a call may come
    double least_per_second;
  } cases[] = {
      {16667, 0, 59.9},     // 60 Hz: every call runs a frame
      {16667, 4000, 59.9},  // and where the calls come up to 4 ms late
      {8333, 0, 59.9},      // 120 Hz: every other call
      {8333, 2000, 59.5},
      {6944, 0, 62.0},  // 144 Hz: 16 ms a frame on average, in gaps of 2 and 3 calls
      {6944, 2000, 58.0},
      {6061, 1000, 58.0},  // 165 Hz
      {4167, 1000, 58.0},  // 240 Hz
  };
  for (const auto& c : cases) {
    const pace_run run = call_back(c.period, c.jitter);
    std::vector<Sint64> gaps;
    for (std::size_t i = 1; i < run.frames.size(); ++i) {
      gaps.push_back(run.frames[i] - run.frames[i - 1]);
    }
    ASSERT_FALSE(gaps.empty());
    const double seconds = static_cast<double>(run.frames.back() - run.frames.front()) / 1e6;
    const double per_second = static_cast<double>(gaps.size()) / seconds;
    const auto over_25 =
        std::count_if(gaps.begin(), gaps.end(), [](Sint64 g) { return g > 25000; });
    EXPECT_GE(per_second, c.least_per_second) << c.period << " +" << c.jitter;
    // 16 ms a frame at most: 62.5 frames/s and a little for where the first and last fall.
    EXPECT_LE(per_second, 62.6) << c.period << " +" << c.jitter;
    EXPECT_GE(*std::min_element(gaps.begin(), gaps.end()), frame_pace_shortest) << c.period;
    EXPECT_LE(static_cast<double>(over_25), 0.01 * static_cast<double>(gaps.size())) << c.period;
  }
  // At 60 Hz every call is a frame, at 120 Hz every other one.
  EXPECT_EQ(call_back(16667, 4000).frames.size(), call_back(16667, 4000).calls);
  const pace_run twice = call_back(8333, 0);
  EXPECT_EQ(twice.frames.size(), twice.calls / 2);
}

}  // namespace
