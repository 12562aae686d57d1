#include "ek_game.h"

#include "frame_clock.h"
#include "fullscreen.h"
#include "platform.h"
#include "window.h"

ek_game::ek_game() {
  frame_rules::populate(ek_balliste);
}

bool ek_game::Init() {
  // A failed window is not reported on its own: the renderer fails on it and says so.
  return ek::open_window("Ersted Fenster",
                         {"Fehler bei SDL_INIT", nullptr, "Fehler bei SDL_CreateRenderer"},
                         ek_Window, ek_Renderer);
}

void ek_game::RunLoop() {
  while (ek_IsRunning) {
    RunFrame();
  }
}

bool ek_game::RunFrame() {
  // The frame that clears the flag still updates and draws.
  Input();
  Update();
  Output();
  return ek_IsRunning;
}

void ek_game::Shutdown() {
  ek::close_window(ek_Window, ek_Renderer);
}

void ek_game::Input() {
  ek::platform::pass_on_close_request();
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    if (event.type == SDL_QUIT) {
      ek_IsRunning = false;
    }
    ek_Controllers.take(event);
  }
  frame_rules::apply_key_rules(ek_Controllers.keys(SDL_GetKeyboardState(nullptr)), ek_balliste,
                               ek_IsRunning);
}

void ek_game::Update() {
  frame_rules::update_pass(frame_clock_step(ek_TickCounter), ek_balliste);
}

void ek_game::Output() {
  SDL_SetRenderDrawColor(ek_Renderer, 0, 0, 255, 255);
  SDL_RenderClear(ek_Renderer);
  for (const ball& b : ek_balliste) {
    b.Draw(ek_Renderer);
  }
  ek::present(ek_Renderer);
}
