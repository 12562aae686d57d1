// The three programs as the end-to-end tests know them: one table for every test file. The paths
// come from the build (BALLSWARM_PATH, BALLPAIR_PATH, KIPPELFELD_PATH).
#pragma once

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>

namespace e2e {

struct subject {
  const char* name;
  const char* path;
  const char* title;
  const char* folder;   // in the source tree: its desktop entry, icon and man page
  bool shared_frame;    // runs the frame both ball programs share, whose end writes "0"
  bool escape_ends;     // Escape ends it
  bool ends_by_itself;  // kippelfeld's game ends when the ball gets past the paddle
  // A rectangle that every frame draws elsewhere (ballpair's second ball and kippelfeld's ball run
  // at 200 px/s), or none: the swarm's balls may all stand still for a frame.
  std::optional<std::size_t> moving_fill;
  // What it logs when SDL cannot start, when it gets no accelerated renderer, and when it gets no
  // window (the ball programs do not check the window: the renderer fails on it).
  const char* init_failure;
  const char* renderer_failure;
  const char* window_failure;
};

inline void PrintTo(const subject& s, std::ostream* os) {
  *os << s.name;
}

inline const subject ballswarm{"ballswarm",
                               BALLSWARM_PATH,
                               "Ersted Fenster",
                               "swarm",
                               true,
                               false,
                               false,
                               std::nullopt,
                               "Fehler bei SDL_INIT: ",
                               "Fehler bei SDL_CreateRenderer: ",
                               "Fehler bei SDL_CreateRenderer: Parameter 'window' is invalid"};
inline const subject ballpair{"ballpair",
                              BALLPAIR_PATH,
                              "Ersted Fenster",
                              "pair",
                              true,
                              true,
                              false,
                              1,
                              "Fehler bei SDL_INIT: ",
                              "Fehler bei SDL_CreateRenderer: ",
                              "Fehler bei SDL_CreateRenderer: Parameter 'window' is invalid"};
inline const subject kippelfeld{"kippelfeld",
                                KIPPELFELD_PATH,
                                "Kippelfeld",
                                "paddle",
                                false,
                                true,
                                true,
                                4,
                                "Unable to initialize SDL: ",
                                "Failed to create renderer: ",
                                "Failed to create window: no window for this run"};

inline const subject programs[] = {ballswarm, ballpair, kippelfeld};
inline const subject ball_programs[] = {ballswarm, ballpair};

// Test names from the table: the program's name.
template <typename Info>
std::string program_name(const Info& info) {
  return info.param.name;
}

}  // namespace e2e
