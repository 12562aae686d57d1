// A one-player paddle game in its own window: a ball, three walls and a paddle on W and S (or a
// game controller). kippelfeld's entry point plays it; ballswarm and ballpair carry it unstarted.
// Drive it with Initialize, then, if that succeeded, RunLoop or, where the platform calls the
// frames itself, RunFrame until it returns false; then Shutdown.
#pragma once

#include <SDL.h>

#include "controller.h"

struct Vector2 {
  float x;
  float y;
};

class Game {
 public:
  Game() = default;
  bool Initialize();
  // Frames until the game ends; a game that has ended does not run again.
  void RunLoop();
  // One frame of RunLoop, for a platform that calls the frames itself; false once the game has
  // ended, and then no further call.
  bool RunFrame();
  void Shutdown();

 private:
  void ProcessInput();
  void UpdateGame();
  void GenerateOutput();

  SDL_Window* mWindow = nullptr;
  SDL_Renderer* mRenderer = nullptr;
  Uint32 mTicksCount = 0;
  bool mIsRunning = true;
  int mPaddleDir = 0;
  Vector2 mPaddlePos{};  // left edge and vertical centre
  Vector2 mBallPos{};    // centre
  Vector2 mBallVel{};    // pixels per second
  ek::controllers mControllers;
};

// The game's per-frame rules on plain values; Game's private steps call them, tests too.
namespace paddle_game {

// -1 while W is held, +1 while S is held, 0 for neither or both.
int paddle_direction(const Uint8* keys);
bool quit_requested(const Uint8* keys);

// One frame: moves the paddle (clamped to the walls) and the ball, then applies the contacts. A
// ball moving left is returned where it ends the step in the 5 px window before the paddle's face
// (x 20 to 25) within 50 px of its centre, and also where a long step carried it over that whole
// window while it was that close somewhere on the way.
void step(float deltaTime, int paddleDir, Vector2& paddlePos, Vector2& ballPos, Vector2& ballVel,
          bool& isRunning);

// Clears to blue and fills the walls, the paddle and the ball in white; does not present.
void draw(SDL_Renderer* renderer, const Vector2& paddlePos, const Vector2& ballPos);

}  // namespace paddle_game
