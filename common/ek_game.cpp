#include "ek_game.h"

#include "frame_clock.h"
#include "main_loop.h"
#include "program_identity.h"
#include "video_driver.h"

ek_game::ek_game() {
  populate(ek_balliste);
}

bool ek_game::Init() {
  ek::prefer_display_drivers();
  ek::name_windows();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    SDL_Log("Fehler bei SDL_INIT: %s", SDL_GetError());
    return false;
  }
  // A failed window is not reported on its own: the renderer fails on it and says so.
  ek_Window = SDL_CreateWindow("Ersted Fenster", 100, 100, 1024, 768, 0);
  ek::show_icon(ek_Window);
  ek_Renderer =
      SDL_CreateRenderer(ek_Window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (ek_Renderer == nullptr) {
    SDL_Log("Fehler bei SDL_CreateRenderer: %s", SDL_GetError());
    return false;
  }
  return true;
}

void ek_game::RunLoop(const std::function<void()>& ending) {
  // The flag is tested only before a frame, so the frame that clears it still updates and draws.
  ek::run_main_loop(
      [this] {
        Input();
        Update();
        Output();
      },
      ek_IsRunning, ending);
}

void ek_game::Shutdown() {
  SDL_DestroyRenderer(ek_Renderer);
  SDL_DestroyWindow(ek_Window);
  SDL_Quit();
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
