#include "frame_clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <random>
#include <string>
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

// Calls from a display `refresh` microseconds apart, exactly, the last one refresh before `now`,
// enough of them to measure it (or `count`), then the due time and the last frame as given.
frame_pace measured(Sint64 refresh, Sint64 now, Sint64 due, Sint64 last, std::size_t count = 40) {
  frame_pace pace = frame_pace_start(0);
  for (std::size_t i = count; i > 0; --i) {
    pace = frame_pace_decide(pace, now - static_cast<Sint64>(i) * refresh).next;
  }
  pace.due = due;
  pace.last = last;
  return pace;
}

// One call of the platform's frame callback, after calls at a display's refresh: the due time and
// the last frame before it, the clock, what it decides.
TEST(FramePace, RunsAtTheCallNearestTheDueTimeAndWholeRefreshesApart) {
  const Sint64 now = 5000000;
  const struct {
    const char* what;
    Sint64 refresh;     // between the calls before, microseconds
    std::size_t calls;  // how many came before
    Sint64 due;         // relative to now
    Sint64 last;        // relative to now
    bool runs;
    Sint64 next_due;  // relative to now, where it runs
  } cases[] = {
      // Until the refresh is measured, a frame is due 16 ms after the last and not sooner.
      {"unmeasured, before the due time", 16667, 10, 1, -16000, false, 0},
      {"unmeasured, at the due time", 16667, 10, 0, -16000, true, 16000},
      {"unmeasured, due but too soon", 16667, 10, -4000, -15999, false, 0},
      // 90 Hz: one refresh may part two frames, and each runs within half a refresh of its due
      // time, 5555 microseconds.
      {"90 Hz, more than half a refresh early", 11111, 40, 5556, -11111, false, 0},
      {"90 Hz, half a refresh early", 11111, 40, 5555, -11111, true, 21555},
      {"90 Hz, late", 11111, 40, -5000, -22222, true, 11000},
      // 120 Hz: two refreshes, 16.7 ms, part two frames; the due times fall behind, and the next
      // is due as soon as it may come: two refreshes less half a refresh after this one.
      {"120 Hz, one refresh after the last", 8333, 40, -1000, -8333, false, 0},
      {"120 Hz, two refreshes after the last", 8333, 40, -5000, -16666, true, 12500},
      // 240 Hz: four refreshes.
      {"240 Hz, three refreshes after the last", 4167, 40, -1000, -12501, false, 0},
      {"240 Hz, four refreshes after the last", 4167, 40, -5000, -16668, true, 14585},
      // 144 Hz: two, 13.9 ms, and the due time, 16 ms on from the last one, stands.
      {"144 Hz, two refreshes after the last", 6944, 40, 2000, -13888, true, 18000},
      // 50 Hz: every refresh, none of which fits in 17 ms.
      {"50 Hz, one refresh after the last", 20000, 40, -4000, -20000, true, 12000},
      // A frame that took three seconds: no burst to make up for it.
      {"60 Hz, three seconds behind", 16667, 40, -3000000, -3016000, true, 8334},
  };
  for (const auto& c : cases) {
    const frame_pace pace = measured(c.refresh, now, now + c.due, now + c.last, c.calls);
    const frame_pace_decision decision = frame_pace_decide(pace, now);
    EXPECT_EQ(decision.runs, c.runs) << c.what;
    EXPECT_EQ(decision.next.due, c.runs ? now + c.next_due : pace.due) << c.what;
    EXPECT_EQ(decision.next.last, c.runs ? now : pace.last) << c.what;
  }
  // The first frame comes 16 ms after the set-up, the first step that the frame clock measures.
  EXPECT_FALSE(frame_pace_decide(frame_pace_start(250000), 265999).runs);
  EXPECT_TRUE(frame_pace_decide(frame_pace_start(250000), 266000).runs);
}

// The refresh as measured from the calls' times: what the display's rate gives, whatever the
// calls' lateness, the clock's steps or the refreshes the machine dropped.
TEST(FramePace, MeasuresTheRefreshFromTheCalls) {
  std::mt19937 late(7);
  const struct {
    const char* what;
    double hertz;
    std::size_t calls;
    Sint64 lateness;    // each call up to this late
    Sint64 clock_step;  // the clock's resolution
    std::size_t every;  // a refresh dropped every so many, 0 for none
    Sint64 refresh;     // what is measured, 0 for not yet
    Sint64 within;
  } cases[] = {
      {"too few calls", 60, 16, 0, 1, 0, 0, 0},
      {"60 Hz", 60, 17, 0, 1, 0, 16667, 1},
      {"59.94 Hz", 59.94, 40, 0, 1, 0, 16683, 1},
      {"60 Hz, calls 2 ms late", 60, 40, 2000, 1, 0, 16667, 2000 / 32 + 1},
      {"60 Hz, a whole-millisecond clock", 60, 40, 0, 1000, 0, 16667, 1000 / 32 + 1},
      {"119.88 Hz, a whole-millisecond clock", 119.88, 40, 0, 1000, 0, 8342, 1000 / 32 + 1},
      {"240 Hz, calls 2 ms late", 240, 40, 2000, 1, 0, 4167, 2000 / 32 + 1},
      {"144 Hz, every fourth refresh dropped", 144, 40, 0, 1, 4, 6944, 1},
  };
  for (const auto& c : cases) {
    frame_pace pace = frame_pace_start(0);
    const double period = 1e6 / c.hertz;
    for (std::size_t n = 1, made = 0; made < c.calls; ++n) {
      if (c.every > 0 && n % c.every == 0) {
        continue;
      }
      const double at =
          1e6 + static_cast<double>(n) * period +
          (c.lateness > 0 ? static_cast<double>(static_cast<Sint64>(late()) % c.lateness) : 0.0);
      const auto now = static_cast<Sint64>(at) / c.clock_step * c.clock_step;
      pace = frame_pace_decide(pace, now).next;
      made += 1;
    }
    EXPECT_NEAR(static_cast<double>(frame_pace_refresh(pace)), static_cast<double>(c.refresh),
                static_cast<double>(c.within))
        << c.what;
  }
  // A stall among the calls counts for nothing: it is no whole number of refreshes.
  frame_pace pace = frame_pace_start(0);
  for (Sint64 n = 1; n <= 40; ++n) {
    pace = frame_pace_decide(pace, n * 6944 + (n > 20 ? 1003500 : 0)).next;
  }
  EXPECT_EQ(frame_pace_refresh(pace), 6944);
}

// When each frame ran: the refresh it came at, from the start, and that refresh's time.
struct paced_frame {
  std::size_t refresh;
  double at;
};

struct display_stretch {
  double hertz;
  double seconds;
};

// The clock that a page reads at each call: exact, a little late, or Firefox's whole
// milliseconds.
enum class page_clock { exact, late, busy, whole_milliseconds };

// The platform's calls from a display that runs at each stretch's rate in turn, from the set-up
// on, each asking the rule once with the clock it reads. A fixed seed gives the lateness.
std::vector<paced_frame> call_back(const std::vector<display_stretch>& stretches,
                                   page_clock clock) {
  std::mt19937 late(29);
  std::vector<paced_frame> frames;
  double begin = 1e6;
  frame_pace pace = frame_pace_start(static_cast<Sint64>(begin));
  std::size_t refresh = 0;
  for (const display_stretch& stretch : stretches) {
    const double period = 1e6 / stretch.hertz;
    std::size_t n = 1;
    for (; static_cast<double>(n) * period < stretch.seconds * 1e6; ++n) {
      const double at = begin + static_cast<double>(n) * period;
      refresh += 1;
      double read = at;
      if (clock == page_clock::late) {
        read += static_cast<double>(late() % 2000);
      }
      if (clock == page_clock::busy) {
        read += static_cast<double>(late() % 600) / 1000 * period;
      }
      auto now = static_cast<Sint64>(read);
      if (clock == page_clock::whole_milliseconds) {
        now = now / 1000 * 1000;
      }
      const frame_pace_decision decision = frame_pace_decide(pace, now);
      pace = decision.next;
      if (decision.runs) {
        frames.push_back({refresh, at});
      }
    }
    begin += static_cast<double>(n) * period;
  }
  return frames;
}

// What the frames from `from` microseconds on give: frames a second, the share of intervals over
// 25 ms, and the fewest and most refreshes between two frames.
struct pace_figures {
  double per_second;
  double over_25;
  std::size_t fewest;
  std::size_t most;
};

pace_figures figures(const std::vector<paced_frame>& frames, double from, double to) {
  std::vector<paced_frame> kept;
  std::copy_if(frames.begin(), frames.end(), std::back_inserter(kept),
               [&](const paced_frame& f) { return f.at >= from && f.at < to; });
  pace_figures result{0, 0, SIZE_MAX, 0};
  if (kept.size() < 2) {
    return result;
  }
  std::size_t over_25 = 0;
  for (std::size_t i = 1; i < kept.size(); ++i) {
    const std::size_t refreshes = kept[i].refresh - kept[i - 1].refresh;
    result.fewest = std::min(result.fewest, refreshes);
    result.most = std::max(result.most, refreshes);
    over_25 += kept[i].at - kept[i - 1].at > 25000 ? 1 : 0;
  }
  const auto gaps = static_cast<double>(kept.size() - 1);
  result.per_second = gaps / ((kept.back().at - kept.front().at) / 1e6);
  result.over_25 = static_cast<double>(over_25) / gaps;
  return result;
}

// The best that whole refreshes allow: every refresh below 62.5 Hz, 62.5 frames a second where
// the refresh does not divide 16.7 ms, and 60, evenly, where it does; intervals over 25 ms only
// where one refresh is shorter than 16 ms and two are longer than 25 (75 Hz: one interval in
// five, the fewest that 62.5 frames a second allow).
struct rate_case {
  double hertz;
  double per_second;
  std::size_t fewest;  // refreshes between two frames
  std::size_t most;
  double over_25;
};

constexpr rate_case every_rate[] = {
    {50, 50, 1, 1, 0},    {59.94, 59.94, 1, 1, 0}, {60, 60, 1, 1, 0},        {75, 62.5, 1, 2, 0.2},
    {90, 62.5, 1, 2, 0},  {100, 62.5, 1, 2, 0},    {119.88, 59.94, 2, 2, 0}, {120, 60, 2, 2, 0},
    {144, 62.5, 2, 3, 0}, {165, 62.5, 2, 3, 0},    {240, 60, 4, 4, 0},
};

TEST(FramePace, TheBestEveryRefreshRateAllowsWhateverTheClock) {
  // A busy machine's calls come so late that the call nearest a due time is at times taken for
  // the one after it: a frame may then come a refresh later, but never sooner than its refreshes.
  const struct {
    const char* what;
    page_clock clock;
    double per_second_within;
    std::size_t later_by;
    double over_25_within;
  } clocks[] = {{"exact", page_clock::exact, 0.05, 0, 0.005},
                {"up to 2 ms late", page_clock::late, 0.05, 0, 0.005},
                {"whole milliseconds", page_clock::whole_milliseconds, 0.05, 0, 0.005},
                {"up to 0.6 refreshes late", page_clock::busy, 0.3, 1, 0.02}};
  for (const auto& clock : clocks) {
    for (const rate_case& c : every_rate) {
      // Twenty seconds, the first one left out: the refresh is measured in its first calls.
      const auto frames = call_back({{c.hertz, 21}}, clock.clock);
      const pace_figures f = figures(frames, 2e6, 22e6);
      const std::string what = (testing::Message() << c.hertz << " Hz, " << clock.what).GetString();
      EXPECT_NEAR(f.per_second, c.per_second, clock.per_second_within) << what;
      EXPECT_EQ(f.fewest, c.fewest) << what;
      EXPECT_GE(f.most, c.most) << what;
      EXPECT_LE(f.most, c.most + clock.later_by) << what;
      EXPECT_NEAR(f.over_25, c.over_25, clock.over_25_within) << what;
    }
  }
}

// A window moved to another display, or a display that changes its rate: within a second the
// pace is the new rate's best, and the change brings no burst of frames.
TEST(FramePace, FollowsAChangeOfRate) {
  const std::vector<display_stretch> stretches = {{144, 5}, {60, 5}, {240, 5}, {75, 5}, {120, 5}};
  const auto frames = call_back(stretches, page_clock::late);
  double begin = 1e6;
  for (const display_stretch& stretch : stretches) {
    const rate_case& c =
        *std::find_if(std::begin(every_rate), std::end(every_rate),
                      [&](const rate_case& r) { return r.hertz == stretch.hertz; });
    const pace_figures f = figures(frames, begin + 1e6, begin + stretch.seconds * 1e6);
    EXPECT_NEAR(f.per_second, c.per_second, 0.25) << stretch.hertz << " Hz";
    EXPECT_EQ(f.fewest, c.fewest) << stretch.hertz << " Hz";
    EXPECT_EQ(f.most, c.most) << stretch.hertz << " Hz";
    begin += stretch.seconds * 1e6;
  }
  for (std::size_t i = 1; i < frames.size(); ++i) {
    EXPECT_GE(frames[i].at - frames[i - 1].at, 8000) << "a burst at " << frames[i].at;
  }
}

}  // namespace
