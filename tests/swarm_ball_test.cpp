/*
 * Drives single swarm balls through construction, drawing, colour drift, wall bounces, spawning
 * and velocity exchange, and compares each result with values computed by hand. Randomness is
 * handled by replay: a test reads the draws a seed gives, seeds again with the same number, runs
 * the code, and builds its expectation from those draws. The next std::rand() must then equal the
 * first unused draw, which proves how many were taken. Both steps share the one global generator,
 * so nothing else may draw between the second seeding and that check. Balls write a line when
 * destroyed, hence the console captures that open the tests.
 */
#include "ball.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "support/canvas.h"
#include "support/captured_console.h"
#include "support/random_ball.h"
#include "support/replay.h"

namespace {

// A list as the frame holds it: room for the whole swarm, the ball under test first, and
// `fillers` balls parked together, away from every place a case puts it.
std::vector<ball> scene(const ball& first, int fillers) {
  // Update runs on an element of the list it is also given, and may append to that list. The
  // reserved room keeps the append from reallocating, which would move the running ball's storage
  // away and destroy the old elements, each writing a line.
  std::vector<ball> list;
  list.reserve(max_balls);
  list.push_back(first);
  for (int i = 0; i < fillers; ++i) {
    list.emplace_back(300, 600, 0, 0);
  }
  return list;
}

// Straight-line distance between the two positions, the measure the exchange limit of 50 pixels is
// stated in.
float distance(const ball& a, const ball& b) {
  const auto dx = static_cast<float>(a.GetXPos() - b.GetXPos());
  const auto dy = static_cast<float>(a.GetYPos() - b.GetYPos());
  return std::sqrt(dx * dx + dy * dy);
}

// Positions must match exactly, while velocities may differ by the few last-place units
// EXPECT_FLOAT_EQ allows.
void expect_ball(const ball& b, int x, int y, float vx, float vy) {
  EXPECT_EQ(b.rect.x, x);
  EXPECT_EQ(b.rect.y, y);
  EXPECT_FLOAT_EQ(b.velx, vx);
  EXPECT_FLOAT_EQ(b.vely, vy);
}

// The negative y shows that the constructor takes a place outside the window as given, without
// clamping it.
TEST(SwarmBall, StartsAsAnOpaqueRedSquare) {
  captured_console out;
  const ball b(12, -7, -100, 99);
  EXPECT_EQ(b.rect.x, 12);
  EXPECT_EQ(b.rect.y, -7);
  EXPECT_EQ(b.rect.w, 20);
  EXPECT_EQ(b.rect.h, 20);
  EXPECT_EQ(b.GetXPos(), 12);
  EXPECT_EQ(b.GetYPos(), -7);
  EXPECT_EQ(b.color, (SDL_Color{255, 0, 0, 255}));
  EXPECT_FLOAT_EQ(b.velx, -100.0F);
  EXPECT_FLOAT_EQ(b.vely, 99.0F);
  EXPECT_TRUE(b.alive);
}

// A copy counts as a value of its own, so one ball and its copy give two lines. The inner block
// ends both lives while the capture is still open to be read.
TEST(SwarmBall, EveryDestroyedValueWritesOneLine) {
  captured_console out;
  {
    const ball b(1, 2, 3, 4);
    const ball copy = b;  // NOLINT(performance-unnecessary-copy-initialization)
  }
  EXPECT_EQ(out.str(), "Ball gel\xC3\xB6scht\nBall gel\xC3\xB6scht\n");
}

TEST(SwarmBall, DrawsItsOwnSquareInItsOwnColour) {
  captured_console out;
  ball b(300, 400, 0, 0);
  // Three different channel values, none of them shared with the canvas's blue background, so
  // swapped channels or a missed colour would show.
  b.color = {200, 100, 50, 255};
  expect_draws_only([&](SDL_Renderer* r) { b.Draw(r); }, {300, 400, 20, 20}, {200, 100, 50, 255});
}

TEST(SwarmBall, RandomBallTakesItsFourDrawsInOrder) {
  captured_console out;
  // Five draws for a ball that needs four: the fifth is what the generator must give next if
  // exactly four were used.
  const std::vector<int> d = draws_after(7, 5);
  std::srand(7);
  const ball b = random_ball();
  expect_random_ball(b, d.data());
  EXPECT_EQ(std::rand(), d[4]);
}

// The first update leaves pure red for (254, 254, 1). After that green falls and blue rises by one
// per frame, so frame n gives (254, 255 - n, n) until frame 254 reaches (254, 1, 254), where it
// stays.
TEST(SwarmBall, ColourDriftsFromRedToMagentaAndStays) {
  captured_console out;
  const struct {
    int frames;
    SDL_Color color;
  } cases[] = {
      {1, {254, 254, 1, 255}},   {2, {254, 253, 2, 255}},   {253, {254, 2, 253, 255}},
      {254, {254, 1, 254, 255}}, {255, {254, 1, 254, 255}}, {1000, {254, 1, 254, 255}},
  };
  for (const auto& c : cases) {
    // A fresh red ball for each case, standing still and alone, so the frame count starts at zero
    // and no bounce or exchange interferes.
    std::vector<ball> list = scene(ball(500, 300, 0, 0), 0);
    for (int i = 0; i < c.frames; ++i) {
      list[0].Update(0.016F, list);
    }
    EXPECT_EQ(list[0].color, c.color) << "after " << c.frames << " frames";
  }
}

// One update of a ball alone near an edge; the jitter and spawn come from the replayed draws.
struct edge_case {
  // Also the suffix of the generated test's name, so it must be unique and hold only letters,
  // digits or underscores.
  const char* name;
  SDL_Point at;        // where the ball starts
  SDL_Point velocity;  // its start velocity, px/s
  int fillers;         // other balls in the list, far from this one
  float delta_time;
  // The place after one step, fraction dropped. A bounce does not pull the ball back, so this may
  // lie outside the window.
  SDL_Point moved_to;
  // The flags default to false, so a case names just the effects it expects.
  bool bounce_x = false;
  bool bounce_y = false;
  bool spawns = false;
  // The speed reversed and cut to nine tenths: 500 gives -450, and -100 gives 90. The jitter then
  // adds 0 to 9.
  float base_vx = 0.0F;  // velocity after the bounce, before the jitter
  float base_vy = 0.0F;
};

// Found by GoogleTest through overload lookup, so a failure shows the case's name instead of its
// raw bytes.
void PrintTo(const edge_case& c, std::ostream* os) {
  *os << c.name;
}

class SwarmEdge : public testing::TestWithParam<edge_case> {};

// Rebuilds the expected result by consuming the replayed draws in the order Update takes them:
// horizontal jitter, four for a spawn, vertical jitter. In the corner case these are d[0], d[1] to
// d[4] and d[5], which leaves d[6] as the next draw.
TEST_P(SwarmEdge, BouncesWithJitterAndSpawnsBelowAHundred) {
  const edge_case& c = GetParam();
  captured_console out;
  const std::vector<int> d = draws_after(42, 8);
  std::vector<ball> list = scene(ball(c.at.x, c.at.y, c.velocity.x, c.velocity.y), c.fillers);
  const std::size_t size_before = list.size();
  // Kept to show at the end that a spawn did not reallocate the list.
  const ball* const storage = list.data();

  std::srand(42);
  // A second capture inside the first separates the lines Update causes from those the temporaries
  // wrote while the list was built. It is destroyed before the list, so the list's own lines go to
  // the outer capture.
  captured_console during;
  list[0].Update(c.delta_time, list);

  // Index of the first draw not yet accounted for. Each effect below moves it on by what it uses,
  // so the blocks must keep Update's order.
  std::size_t next = 0;
  auto vx = static_cast<float>(c.velocity.x);
  auto vy = static_cast<float>(c.velocity.y);
  if (c.bounce_x) {
    vx = c.base_vx + static_cast<float>(d[next++] % 10);
  }
  if (c.spawns) {
    ASSERT_EQ(list.size(), size_before + 1);
    const ball& spawned = list.back();
    expect_random_ball(spawned, &d[next]);
    // The fixture must not let the spawned ball trade velocities with this one.
    ASSERT_GE(distance(spawned, list[0]), 50.0F);
    next += 4;
    // The one line comes from a temporary ball destroyed while spawning. More would mean that
    // extra balls were copied or the list was reallocated.
    EXPECT_EQ(during.lines_equal_to("Ball gelöscht"), 1);
  } else {
    EXPECT_EQ(list.size(), size_before);
    // Silence shows that no ball was even built and thrown away.
    EXPECT_EQ(during.str(), "");
  }
  if (c.bounce_y) {
    vy = c.base_vy + static_cast<float>(d[next++] % 10);
  }
  expect_ball(list[0], c.moved_to.x, c.moved_to.y, vx, vy);
  EXPECT_EQ(std::rand(), d[next]) << "a draw too many or too few";
  EXPECT_EQ(list.data(), storage);
}

// Each place follows from start + velocity * time, truncated: 1000 + 500 * 0.05 gives 1025, and
// 1010 - 100 * 0.016 = 1008.4 gives 1008. The bounds are 1004 and 748, the window less the
// 20-pixel square, so 1008 is still outside and bounces although the ball was heading back. The
// list size is fillers plus one: 98 fillers make 99 balls and allow a spawn, 99 make 100 and do
// not.
INSTANTIATE_TEST_SUITE_P(
    Cases, SwarmEdge,
    testing::Values(edge_case{.name = "Right",
                              .at = {1000, 300},
                              .velocity = {500, 0},
                              .fillers = 9,
                              .delta_time = 0.05F,
                              .moved_to = {1025, 300},
                              .bounce_x = true,
                              .spawns = true,
                              .base_vx = -450},
                    edge_case{.name = "Left",
                              .at = {10, 300},
                              .velocity = {-500, 0},
                              .fillers = 9,
                              .delta_time = 0.05F,
                              .moved_to = {-15, 300},
                              .bounce_x = true,
                              .spawns = true,
                              .base_vx = 450},
                    edge_case{.name = "Bottom",
                              .at = {500, 740},
                              .velocity = {0, 500},
                              .fillers = 9,
                              .delta_time = 0.05F,
                              .moved_to = {500, 765},
                              .bounce_y = true,
                              .base_vy = -450},
                    edge_case{.name = "Top",
                              .at = {500, 10},
                              .velocity = {0, -500},
                              .fillers = 9,
                              .delta_time = 0.05F,
                              .moved_to = {500, -15},
                              .bounce_y = true,
                              .base_vy = 450},
                    edge_case{.name = "Corner",
                              .at = {1000, 740},
                              .velocity = {500, 500},
                              .fillers = 9,
                              .delta_time = 0.05F,
                              .moved_to = {1025, 765},
                              .bounce_x = true,
                              .bounce_y = true,
                              .spawns = true,
                              .base_vx = -450,
                              .base_vy = -450},
                    // Still beyond after stepping back less than it overshot: bounced again.
                    edge_case{.name = "StillBeyondRight",
                              .at = {1010, 300},
                              .velocity = {-100, 0},
                              .fillers = 9,
                              .delta_time = 0.016F,
                              .moved_to = {1008, 300},
                              .bounce_x = true,
                              .spawns = true,
                              .base_vx = 90},
                    edge_case{.name = "StillBeyondBottom",
                              .at = {500, 760},
                              .velocity = {0, -100},
                              .fillers = 9,
                              .delta_time = 0.016F,
                              .moved_to = {500, 758},
                              .bounce_y = true,
                              .base_vy = 90},
                    edge_case{.name = "Inside",
                              .at = {500, 300},
                              .velocity = {500, 500},
                              .fillers = 9,
                              .delta_time = 0.05F,
                              .moved_to = {525, 325}},
                    // On the bounds the shared rule sees no hit; the swarm must not add one of its
                    // own. Slow speeds keep the ball where it is.
                    edge_case{.name = "OnRightBound",
                              .at = {1004, 748},
                              .velocity = {10, 10},
                              .fillers = 9,
                              .delta_time = 0.016F,
                              .moved_to = {1004, 748}},
                    edge_case{.name = "CreepsLeftToZero",
                              .at = {0, 0},
                              .velocity = {-10, -10},
                              .fillers = 9,
                              .delta_time = 0.016F,
                              .moved_to = {0, 0}},
                    // The population bound: the 100th ball is spawned, a 101st is not.
                    edge_case{.name = "At99Spawns",
                              .at = {1000, 300},
                              .velocity = {500, 0},
                              .fillers = 98,
                              .delta_time = 0.05F,
                              .moved_to = {1025, 300},
                              .bounce_x = true,
                              .spawns = true,
                              .base_vx = -450},
                    edge_case{.name = "At100NoSpawn",
                              .at = {1000, 300},
                              .velocity = {500, 0},
                              .fillers = 99,
                              .delta_time = 0.05F,
                              .moved_to = {1025, 300},
                              .bounce_x = true,
                              .base_vx = -450}),
    [](const testing::TestParamInfo<edge_case>& p) { return p.param.name; });

struct exchange_case {
  const char* name;
  int dx, dy;  // offset of the other ball
  bool trades;
};

void PrintTo(const exchange_case& c, std::ostream* os) {
  *os << c.name;
}

// Where the ball under test stands: the walk covers the whole list, the balls before it too.
enum class place { first, last };

class SwarmExchange : public testing::TestWithParam<std::tuple<exchange_case, place>> {};

// The limit is exclusive: an offset of (30, 40) is exactly 50 and leaves both balls alone, while
// (29, 40) is about 49.4 and trades. Only the ball under test is updated, so a pair trades once.
TEST_P(SwarmExchange, TradesVelocitiesStrictlyBelowFiftyPixels) {
  const auto& [c, where] = GetParam();
  captured_console out;
  const std::vector<int> d = draws_after(3, 5);
  // At x = 0 a slow leftward speed is lost to truncation, so the ball stays put without bouncing.
  ball self(0, 300, 0, 0);
  // Fractions are set on the fields so that the test can tell a truncated velocity from an exact
  // one.
  self.velx = -20.9F;
  self.vely = 30.6F;
  ball other(c.dx, 300 + c.dy, 0, 0);
  other.velx = -70.25F;
  other.vely = 15.5F;
  const std::size_t self_at = where == place::first ? 0 : 1;
  const std::size_t other_at = 1 - self_at;
  // The list is built in the order the case asks for, so the partner is met either after or before
  // the updated ball.
  std::vector<ball> list = scene(where == place::first ? self : other, 0);
  list.push_back(where == place::first ? other : self);

  std::srand(3);
  list[self_at].Update(0.016F, list);

  if (c.trades) {
    // The updated ball takes its partner's velocity with the fraction kept, plus the first two
    // draws. The partner's jitter uses the next two.
    expect_ball(list[self_at], 0, 300, -70.25F + static_cast<float>(d[0] % 10),
                15.5F + static_cast<float>(d[1] % 10));
    // The other ball receives this ball's old velocity truncated toward zero: -20, not -21.
    EXPECT_FLOAT_EQ(list[other_at].velx, static_cast<float>(-20 + d[2] % 10));
    EXPECT_FLOAT_EQ(list[other_at].vely, static_cast<float>(30 + d[3] % 10));
    EXPECT_EQ(std::rand(), d[4]);
  } else {
    expect_ball(list[self_at], 0, 300, -20.9F, 30.6F);
    expect_ball(list[other_at], c.dx, 300 + c.dy, -70.25F, 15.5F);
    // No trade takes no draw, so the generator still stands at its first value.
    EXPECT_EQ(std::rand(), d[0]);
  }
}

// Every offset is run with both list positions, which gives 14 tests.
INSTANTIATE_TEST_SUITE_P(
    Cases, SwarmExchange,
    testing::Combine(testing::Values(exchange_case{"FortyNine", 49, 0, true},
                                     exchange_case{"Fifty", 50, 0, false},
                                     exchange_case{"FiftyBelow", 0, 50, false},
                                     exchange_case{"FiftyDiagonal", 30, 40, false},
                                     exchange_case{"JustInsideDiagonal", 29, 40, true},
                                     exchange_case{"SamePlace", 0, 0,
                                                   true},  // skipped by identity, not place
                                     exchange_case{"FarAway", 500, 200, false}),
                     testing::Values(place::first, place::last)),
    [](const testing::TestParamInfo<std::tuple<exchange_case, place>>& p) {
      return std::string(std::get<0>(p.param).name) +
             (std::get<1>(p.param) == place::first ? "_First" : "_Last");
    });

// The ball under test first, then between its two close partners: they are met in the list's
// order either way.
TEST(SwarmBall, LaterCloseBallsReceiveTheAlreadyExchangedVelocity) {
  // The updated ball passes velocities along. It gives its own (10, 20) to the first partner and
  // takes (30, 40), then hands that, jitter included, to the second and ends with (50, 60) plus
  // jitter. Each trade uses four draws, so two trades leave d[8] next.
  captured_console out;
  const std::vector<int> d = draws_after(11, 9);
  ball self(0, 300, 0, 0);
  self.velx = 10.0F;
  self.vely = 20.0F;
  ball near1(10, 300, 0, 0);
  near1.velx = 30.0F;
  near1.vely = 40.0F;
  ball near2(0, 310, 0, 0);
  near2.velx = 50.0F;
  near2.vely = 60.0F;
  const struct {
    const char* name;
    std::size_t self_at, near1_at, near2_at;
  } layouts[] = {{"first", 0, 1, 2}, {"between", 1, 0, 2}};
  for (const auto& l : layouts) {
    SCOPED_TRACE(l.name);
    std::vector<ball> list = scene(self, 0);
    list.push_back(near1);
    list.push_back(near2);
    // The pushes above only bring the list to three balls; these assignments put each in the
    // layout's slot.
    list[l.self_at] = self;
    list[l.near1_at] = near1;
    list[l.near2_at] = near2;

    // Seeded again for each layout, because both must meet the same draws.
    std::srand(11);
    list[l.self_at].Update(0.016F, list);

    // The velocity held between the two trades, never visible in the list after Update but needed
    // for what the second partner receives.
    const float after_first_x = 30.0F + static_cast<float>(d[0] % 10);
    const float after_first_y = 40.0F + static_cast<float>(d[1] % 10);
    EXPECT_FLOAT_EQ(list[l.near1_at].velx, static_cast<float>(10 + d[2] % 10));
    EXPECT_FLOAT_EQ(list[l.near1_at].vely, static_cast<float>(20 + d[3] % 10));
    EXPECT_FLOAT_EQ(list[l.self_at].velx, 50.0F + static_cast<float>(d[4] % 10));
    EXPECT_FLOAT_EQ(list[l.self_at].vely, 60.0F + static_cast<float>(d[5] % 10));
    EXPECT_FLOAT_EQ(list[l.near2_at].velx,
                    static_cast<float>(static_cast<int>(after_first_x) + d[6] % 10));
    EXPECT_FLOAT_EQ(list[l.near2_at].vely,
                    static_cast<float>(static_cast<int>(after_first_y) + d[7] % 10));
    EXPECT_EQ(std::rand(), d[8]);
  }
}

// The ball bounces, spawns and then walks the list with the new ball already in it. The draws run
// in that order: d[0] for the bounce, d[1] to d[4] for the spawn, d[5] and d[6] for the spawner's
// new velocity, d[7] and d[8] for the spawned ball's.
TEST(SwarmBall, ASpawnedBallTakesPartInTheSpawnersExchange) {
  captured_console out;
  // Find a seed whose spawn lands within reach of the spawner: the walk must include it.
  const ball spawner(1000, 300, 500, 0);
  for (unsigned seed = 1; seed < 100000; ++seed) {
    const std::vector<int> d = draws_after(seed, 10);
    const drawn_ball spawn = ball_from_draws(&d[1]);  // after the bounce's jitter
    const ball probe(spawn.x, spawn.y, 0, 0);
    // Distance counts from where the spawner stands after its step, 1000 + 500 * 0.05 = 1025, not
    // from its start.
    const ball moved(1025, 300, 0, 0);
    if (distance(probe, moved) >= 50.0F) {
      continue;
    }
    std::vector<ball> list = scene(spawner, 0);
    // The search has used up this seed's draws, so the generator is wound back before the real
    // update.
    std::srand(seed);
    list[0].Update(0.05F, list);
    ASSERT_EQ(list.size(), 2U);
    const auto bounced = -450.0F + static_cast<float>(d[0] % 10);
    EXPECT_FLOAT_EQ(list[0].velx, spawn.velx + static_cast<float>(d[5] % 10));
    EXPECT_FLOAT_EQ(list[0].vely, spawn.vely + static_cast<float>(d[6] % 10));
    // The spawned ball receives the velocity after the bounce, not the original 500.
    EXPECT_FLOAT_EQ(list[1].velx, static_cast<float>(static_cast<int>(bounced) + d[7] % 10));
    EXPECT_FLOAT_EQ(list[1].vely, static_cast<float>(0 + d[8] % 10));
    EXPECT_EQ(std::rand(), d[9]);
    // One matching seed is enough. Running out of seeds fails below, so the test cannot pass
    // without having checked an exchange.
    return;
  }
  FAIL() << "no seed puts the spawn within 50 px";
}

}  // namespace
