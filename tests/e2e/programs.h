// The three programs as the end-to-end tests know them: one table for every test file, made from
// the facts that the build reads too (programs.json, as program_facts.h), and what only these
// tests need. The paths come from the build (BALLSWARM_PATH, BALLPAIR_PATH, KIPPELFELD_PATH).
#pragma once

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>

#include "program_facts.h"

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
  std::string init_failure;
  std::string renderer_failure;
  std::string window_failure;
};

inline void PrintTo(const subject& s, std::ostream* os) {
  *os << s.name;
}

// The subject of a program's facts, run from `path`; the spy's window fails with `no_window`.
inline subject from_facts(const program_facts::program& facts, const char* path,
                          std::optional<std::size_t> moving_fill) {
  const std::string renderer = std::string(facts.renderer_failure) + ": ";
  return {.name = facts.name,
          .path = path,
          .title = facts.title,
          .folder = facts.folder,
          .shared_frame = facts.runs_the_frame,
          .escape_ends = facts.escape_ends,
          .ends_by_itself = facts.ends_by_itself,
          .moving_fill = moving_fill,
          .init_failure = std::string(facts.sdl_init_failure) + ": ",
          .renderer_failure = renderer,
          // SDL's words for the window the spy refuses, or for the renderer asked of none.
          .window_failure = facts.window_failure != nullptr
                                ? std::string(facts.window_failure) + ": no window for this run"
                                : renderer + "Parameter 'window' is invalid"};
}

inline const subject ballswarm = from_facts(program_facts::ballswarm, BALLSWARM_PATH, std::nullopt);
inline const subject ballpair = from_facts(program_facts::ballpair, BALLPAIR_PATH, 1);
inline const subject kippelfeld = from_facts(program_facts::kippelfeld, KIPPELFELD_PATH, 4);

inline const subject programs[] = {ballswarm, ballpair, kippelfeld};
inline const subject ball_programs[] = {ballswarm, ballpair};

// Test names from the table: the program's name.
template <typename Info>
std::string program_name(const Info& info) {
  return info.param.name;
}

}  // namespace e2e
