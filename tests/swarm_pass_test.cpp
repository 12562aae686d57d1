#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "ek_game.h"
#include "support/captured_console.h"
#include "support/color.h"
#include "support/random_ball.h"
#include "support/replay.h"

namespace {

const char* const message = "Ball gelöscht";

// The same balls in the same order: place, velocity and colour.
void expect_same_balls(const std::vector<ball>& actual, const std::vector<ball>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    EXPECT_EQ(actual[i].rect.x, expected[i].rect.x);
    EXPECT_EQ(actual[i].rect.y, expected[i].rect.y);
    EXPECT_EQ(actual[i].velx, expected[i].velx);
    EXPECT_EQ(actual[i].vely, expected[i].vely);
    EXPECT_EQ(actual[i].color, expected[i].color);
  }
}

TEST(SwarmPopulation, TenRandomBallsFromTheSeededGenerator) {
  captured_console out;
  const std::vector<int> d = draws_after(99, 40);

  std::srand(99);
  std::vector<ball> balls;
  fill_start_population(balls);

  ASSERT_EQ(balls.size(), 10U);
  EXPECT_GE(balls.capacity(), max_balls);
  for (std::size_t i = 0; i < 10; ++i) {
    SCOPED_TRACE(testing::Message() << "ball " << i);
    expect_random_ball(balls[i], &d[4 * i]);
  }
  // One line for each temporary and none for moving balls around: room was reserved first.
  EXPECT_EQ(out.lines_equal_to(message), 10);
  EXPECT_EQ(out.str().size(), 10 * (std::string(message).size() + 1));
}

TEST(SwarmPopulation, SeedsFromTheCalendarSecond) {
  captured_console out;
  // Two starts within the same second give the same balls; retry if the second turned over.
  for (int attempt = 0; attempt < 3; ++attempt) {
    const std::time_t before = std::time(nullptr);
    std::vector<ball> balls;
    frame_rules::populate(balls);
    if (std::time(nullptr) != before) {
      continue;
    }
    const std::vector<int> d = draws_after(static_cast<unsigned>(before), 40);
    ASSERT_EQ(balls.size(), 10U);
    for (std::size_t i = 0; i < 10; ++i) {
      SCOPED_TRACE(testing::Message() << "ball " << i);
      expect_random_ball(balls[i], &d[4 * i]);
    }
    return;
  }
  FAIL() << "the clock kept turning over";
}

TEST(SwarmPass, VisitsOnlyTheBallsPresentWhenItBegan) {
  captured_console out;
  std::srand(5);
  std::vector<ball> balls;
  balls.reserve(max_balls);
  balls.emplace_back(1000, 300, 500, 0);  // spawns at its first update
  frame_rules::update_pass(0.05F, balls);

  ASSERT_EQ(balls.size(), 2U);
  // Not yet updated: still red, and where it was built from draws 1 to 4 (after the jitter).
  const std::vector<int> d = draws_after(5, 5);
  const drawn_ball spawn = ball_from_draws(&d[1]);
  EXPECT_EQ(balls[1].color, (SDL_Color{255, 0, 0, 255}));
  EXPECT_EQ(balls[1].rect.x, spawn.x);
  EXPECT_EQ(balls[1].rect.y, spawn.y);
  EXPECT_EQ(balls[0].color, (SDL_Color{254, 254, 1, 255}));
}

// Whoever built the list: the pass itself makes room for the whole swarm before a ball can spawn,
// so that the spawner is not moved away while it runs.
TEST(SwarmPass, MakesRoomForAHundredBeforeTheFirstUpdate) {
  captured_console out;
  std::srand(5);
  std::vector<ball> balls;
  balls.emplace_back(1000, 300, 500, 0);  // spawns at its first update
  ASSERT_LT(balls.capacity(), max_balls);
  frame_rules::update_pass(0.05F, balls);
  ASSERT_EQ(balls.size(), 2U);
  EXPECT_GE(balls.capacity(), max_balls);
}

// First to last: each ball's draws and exchanges come in the list's order. Balls 0 and 1 are close
// and trade velocities twice, once in each one's update; ball 2 lies beyond the bottom edge and
// takes one bounce's jitter, after them. None is fast enough to move a pixel.
TEST(SwarmPass, UpdatesTheBallsFirstToLast) {
  captured_console out;
  std::vector<ball> balls;
  balls.reserve(max_balls);
  balls.emplace_back(200, 300, 10, 20);
  balls.emplace_back(230, 300, 30, 40);
  balls.emplace_back(600, 760, 0, 30);
  const std::vector<int> d = draws_after(21, 10);
  const auto jitter = [&](std::size_t i) { return static_cast<float>(d[i] % 10); };
  // Run backwards, the bounce would take the first draw.
  ASSERT_NE(d[0] % 10, d[8] % 10) << "the seed must tell the two orders apart";

  std::srand(21);
  frame_rules::update_pass(0.016F, balls);

  // Ball 0's update: it takes ball 1's velocity, ball 1 its old one; ball 1's update: back again.
  const float zero_x = 30 + jitter(0);
  const float zero_y = 40 + jitter(1);
  const float one_x = 10 + jitter(2);
  const float one_y = 20 + jitter(3);
  EXPECT_FLOAT_EQ(balls[1].velx, zero_x + jitter(4));
  EXPECT_FLOAT_EQ(balls[1].vely, zero_y + jitter(5));
  EXPECT_FLOAT_EQ(balls[0].velx, static_cast<float>(static_cast<int>(one_x)) + jitter(6));
  EXPECT_FLOAT_EQ(balls[0].vely, static_cast<float>(static_cast<int>(one_y)) + jitter(7));
  EXPECT_FLOAT_EQ(balls[2].vely, -27 + jitter(8));
  EXPECT_FLOAT_EQ(balls[2].velx, 0);
  EXPECT_EQ(std::rand(), d[9]) << "a draw too many or too few";
  const int places[][2] = {{200, 300}, {230, 300}, {600, 760}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(balls[i].rect.x, places[i][0]) << "ball " << i;
    EXPECT_EQ(balls[i].rect.y, places[i][1]) << "ball " << i;
  }
}

TEST(SwarmPass, SweepsDeadBallsKeepingTheOrder) {
  captured_console out;
  std::vector<ball> balls;
  balls.reserve(max_balls);
  for (int i = 0; i < 6; ++i) {
    balls.emplace_back(100 + 100 * i, 300, 0, 0);
  }
  balls[1].alive = false;
  balls[2].alive = false;  // two in a row: the walk goes on at the ball that moved up
  balls[5].alive = false;
  captured_console during;
  frame_rules::update_pass(0.016F, balls);

  ASSERT_EQ(balls.size(), 3U);
  EXPECT_EQ(balls[0].rect.x, 100);
  EXPECT_EQ(balls[1].rect.x, 400);
  EXPECT_EQ(balls[2].rect.x, 500);
  EXPECT_EQ(during.lines_equal_to(message), 3);
}

// Only the close request ends ballswarm: neither Escape nor any other key does anything.
TEST(SwarmKeys, EveryKeyHeldChangesNothing) {
  captured_console out;
  std::srand(8);
  std::vector<ball> balls;
  fill_start_population(balls);
  const std::vector<ball> before = balls;
  std::array<Uint8, SDL_NUM_SCANCODES> keys{};
  keys.fill(1);
  bool running = true;
  frame_rules::apply_key_rules(keys.data(), balls, running);
  EXPECT_TRUE(running);
  expect_same_balls(balls, before);
}

TEST(SwarmFrame, TeardownWritesOneLinePerBallAndTheTwoMembers) {
  captured_console out;
  {
    ek_game game;
    EXPECT_EQ(game.ek_balliste.size(), 10U);
    EXPECT_EQ(out.lines_equal_to(message), 10);
    game.ek_balliste.pop_back();  // one line more, from the removed ball
    EXPECT_EQ(out.lines_equal_to(message), 11);
  }
  EXPECT_EQ(out.lines_equal_to(message), 11 + 9 + 2);
}

}  // namespace
