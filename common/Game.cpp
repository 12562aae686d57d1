#include "Game.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "frame_clock.h"
#include "fullscreen.h"
#include "platform.h"
#include "window.h"

namespace {

const int thickness = 15;
const float paddleH = 100.0F;
const int half_thickness = thickness / 2;  // 7: the ball is drawn off its centre by whole pixels

using ek::window_height;
using ek::window_width;

// Whether a ball moving left from `from` to `to` in one step meets the paddle centred at
// `paddleY`.
bool meets_paddle(float paddleY, const Vector2& from, const Vector2& to) {
  const float face = 25.0F;
  const float back = 20.0F;
  const float reach = paddleH / 2.0F;
  if (to.x <= face && to.x >= back) {
    return std::fabs(paddleY - to.y) <= reach;
  }
  if (from.x <= face || to.x >= back) {
    return false;
  }
  // A long step carries the ball over the window; it is returned if any point of its way
  // through it was in line, where a shorter step could have ended.
  const float slope = (to.y - from.y) / (to.x - from.x);
  const float at_face = from.y + (face - from.x) * slope;
  const float at_back = from.y + (back - from.x) * slope;
  return paddleY >= std::min(at_face, at_back) - reach &&
         paddleY <= std::max(at_face, at_back) + reach;
}

}  // namespace

namespace paddle_game {

int paddle_direction(const Uint8* keys) {
  int direction = 0;
  if (keys[SDL_SCANCODE_W] != 0) {
    direction -= 1;
  }
  if (keys[SDL_SCANCODE_S] != 0) {
    direction += 1;
  }
  return direction;
}

bool quit_requested(const Uint8* keys) {
  return keys[SDL_SCANCODE_ESCAPE] != 0;
}

void step(float deltaTime, int paddleDir, Vector2& paddlePos, Vector2& ballPos, Vector2& ballVel,
          bool& isRunning) {
  const float top_stop = paddleH / 2.0F + thickness;                     // 65
  const float bottom_stop = window_height - paddleH / 2.0F - thickness;  // 703
  if (paddleDir != 0) {
    paddlePos.y += 300.0F * static_cast<float>(paddleDir) * deltaTime;
    if (paddlePos.y < top_stop) {
      paddlePos.y = top_stop;
    } else if (paddlePos.y > bottom_stop) {
      paddlePos.y = bottom_stop;
    }
  }

  const Vector2 from = ballPos;
  ballPos.x += ballVel.x * deltaTime;
  ballPos.y += ballVel.y * deltaTime;

  // First match only, so two branches may act alike; the order is the rule.
  // NOLINTNEXTLINE(bugprone-branch-clone)
  if (ballVel.x < 0.0F && meets_paddle(paddlePos.y, from, ballPos)) {
    ballVel.x = -ballVel.x;
  } else if (ballPos.x <= 0.0F) {
    isRunning = false;
  } else if (ballPos.x >= window_width - thickness && ballVel.x > 0.0F) {
    ballVel.x = -ballVel.x;
  }

  // Only a ball still moving into a wall turns, so it cannot stick inside one.
  // NOLINTNEXTLINE(bugprone-branch-clone)
  if (ballPos.y <= thickness && ballVel.y < 0.0F) {
    ballVel.y = -ballVel.y;
  } else if (ballPos.y >= window_height - thickness && ballVel.y > 0.0F) {
    ballVel.y = -ballVel.y;
  }
}

void draw(SDL_Renderer* renderer, const Vector2& paddlePos, const Vector2& ballPos) {
  SDL_SetRenderDrawColor(renderer, 0, 0, 255, 255);
  SDL_RenderClear(renderer);

  SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
  const SDL_Rect top_wall{0, 0, window_width, thickness};
  const SDL_Rect bottom_wall{0, window_height - thickness, window_width, thickness};
  // As tall as the window is wide; SDL clips what lies below the window.
  const SDL_Rect right_wall{window_width - thickness, 0, thickness, window_width};
  // The offsets are taken in float and only the result truncates: a centre at 6.5 draws at 0.
  const SDL_Rect paddle{static_cast<int>(paddlePos.x),
                        static_cast<int>(paddlePos.y - paddleH / 2.0F), thickness,
                        static_cast<int>(paddleH)};
  const SDL_Rect ball{static_cast<int>(ballPos.x - half_thickness),
                      static_cast<int>(ballPos.y - half_thickness), thickness, thickness};
  for (const SDL_Rect& r : {top_wall, bottom_wall, right_wall, paddle, ball}) {
    SDL_RenderFillRect(renderer, &r);
  }
}

}  // namespace paddle_game

bool Game::Initialize() {
  if (!ek::open_window(
          "Kippelfeld",
          {"Unable to initialize SDL", "Failed to create window", "Failed to create renderer"},
          mWindow, mRenderer)) {
    return false;
  }
  mPaddlePos = {10.0F, 384.0F};
  mBallPos = {512.0F, 384.0F};
  mBallVel = {-200.0F, 235.0F};
  return true;
}

void Game::RunLoop() {
  // Only the constructor sets the flag, so a game that has ended does not run again.
  while (mIsRunning) {
    RunFrame();
  }
}

bool Game::RunFrame() {
  ProcessInput();
  UpdateGame();
  GenerateOutput();
  return mIsRunning;
}

void Game::Shutdown() {
  ek::close_window(mWindow, mRenderer);
}

void Game::ProcessInput() {
  ek::platform::pass_on_close_request();
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    if (event.type == SDL_QUIT) {
      mIsRunning = false;
    }
    mControllers.take(event);
  }
  const Uint8* keys = mControllers.keys(SDL_GetKeyboardState(nullptr));
  if (paddle_game::quit_requested(keys)) {
    mIsRunning = false;
  }
  mPaddleDir = paddle_game::paddle_direction(keys);
}

void Game::UpdateGame() {
  const float deltaTime = frame_clock_step(mTicksCount);
  paddle_game::step(deltaTime, mPaddleDir, mPaddlePos, mBallPos, mBallVel, mIsRunning);
}

void Game::GenerateOutput() {
  paddle_game::draw(mRenderer, mPaddlePos, mBallPos);
  ek::present(mRenderer);
}
