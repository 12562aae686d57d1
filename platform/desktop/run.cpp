// A desktop's life of a program, on Linux and Windows alike, in a straight line.
#include "platform.h"

#include <cstdlib>

#include "desktop/desktop.h"
#include "program_identity.h"
#include "standard_streams.h"

namespace ek::platform {

int run(const program& program) {
  catch_close_signals();
  guard_standard_descriptors();
  if (!program.set_up()) {
    program.end(false);
    return finish_standard_output(this_program.name, EXIT_FAILURE);
  }
  program.run_loop();
  program.end(true);
  return finish_standard_output(this_program.name, EXIT_SUCCESS);
}

}  // namespace ek::platform
