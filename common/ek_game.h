// The frame both programs run: owns the window, the renderer and the balls, and runs
// Input -> Update -> Output until a close request. Each program's own ball.h and rules plug in.
#pragma once

#include <SDL.h>

#include <vector>

#include "ball.h"
#include "controller.h"

// What each program brings to the frame, on plain values; defined once in swarm/ and once in pair/.
namespace frame_rules {

// Fills the empty list when the frame is constructed.
void populate(std::vector<ball>& balls);
// Acts on the keyboard snapshot (indexed by scan code) once per frame.
void apply_key_rules(const Uint8* keys, std::vector<ball>& balls, bool& running);
// One simulation step over the list.
void update_pass(float delta_time, std::vector<ball>& balls);

}  // namespace frame_rules

class ek_game {
  void Input();
  void Update();
  void Output();

  SDL_Window* ek_Window = nullptr;
  SDL_Renderer* ek_Renderer = nullptr;
  Uint32 ek_TickCounter = 0;
  bool ek_IsRunning = true;
  ball ek_ball_one;
  ball ek_ball_two;
  ek::controllers ek_Controllers;

 public:
  ek_game();
  ek_game(const ek_game&) = delete;
  ek_game& operator=(const ek_game&) = delete;
  ek_game(ek_game&&) = delete;
  ek_game& operator=(ek_game&&) = delete;
  ~ek_game() = default;

  bool Init();
  // Frames while the run flag holds; it is tested only before a frame.
  void RunLoop();
  // One frame of RunLoop, for a platform that calls the frames itself; false once the flag has
  // dropped, and then no further call.
  bool RunFrame();
  void Shutdown();

  std::vector<ball> ek_balliste;
};
