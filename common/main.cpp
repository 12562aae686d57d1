// The entry point of ballswarm and ballpair: the frame, and the counter it writes when the loop
// has ended. The arguments are ignored.
#include <optional>
#include <string>

#include "ek_game.h"
#include "platform.h"
#include "standard_streams.h"

namespace {

// For the whole run, which in a browser goes on after main has returned; made in the set-up, so
// after the platform has guarded the standard streams, and destroyed in the end, so that its
// balls' last lines are written before the status is known.
std::optional<ek_game> EKGAME;
int counter = 0;

}  // namespace

int main(int /*argc*/, char* /*argv*/[]) {
  return ek::platform::run({
      .set_up = [] { return EKGAME.emplace().Init(); },
      .run_loop = [] { EKGAME->RunLoop(); },
      .run_frame = [] { return EKGAME->RunFrame(); },
      .end =
          [](bool looped) {
            if (looped) {
              ek::write_line(std::to_string(counter));
              ++counter;
            }
            EKGAME->Shutdown();
            EKGAME.reset();
          },
  });
}
