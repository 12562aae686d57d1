// What each desktop (Linux, Windows) answers for the life that both share (run.cpp).
#pragma once

namespace ek::platform {

// First in a program's life, before anything opens a file: a standard stream that is closed at
// start gets the null device, so that nothing opened later (SDL's display connection above all)
// takes its place and receives what is meant for the console. Ends the program with status 1 if
// that fails.
void guard_standard_descriptors();

}  // namespace ek::platform
