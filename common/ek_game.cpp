#include "ek_game.h"

#include "frame_clock.h"
#include "platform.h"
#include "window.h"

ek_game::ek_game() {
  populate(ek_balliste);
}

bool ek_game::Init() {
  // A failed window is not reported on its own: the renderer fails on it and says so.
  return ek::open_window(ek::this_program, "Ersted Fenster",
                         {"Fehler bei SDL_INIT", nullptr, "Fehler bei SDL_CreateRenderer"},
                         ek_Window, ek_Renderer);
}

void ek_game::RunLoop(const std::function<void()>& ending) {
  // The flag is tested only before a frame, so the frame that clears it still updates and draws.
  ek::run_main_loop(
      ek::this_program,
      [this] {
        Input();
        Update();
        Output();
      },
      ek_IsRunning, ek_TickCounter, ending);
}

void ek_game::Shutdown() {
  ek::close_window(ek_Window, ek_Renderer);
}

void ek_game::Input() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    if (event.type == SDL_QUIT) {
      ek_IsRunning = false;
    }
  }
  apply_key_rules(SDL_GetKeyboardState(nullptr), ek_balliste, ek_IsRunning);
}

void ek_game::Update() {
  update_pass(frame_clock_step(ek_TickCounter), ek_balliste);
}

void ek_game::Output() {
  SDL_SetRenderDrawColor(ek_Renderer, 0, 0, 255, 255);
  SDL_RenderClear(ek_Renderer);
  for (const ball& b : ek_balliste) {
    b.Draw(ek_Renderer);
  }
  SDL_RenderPresent(ek_Renderer);
}
