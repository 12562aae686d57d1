// What each desktop (Linux, Windows) answers for the life that both share (run.cpp).
#pragma once

namespace ek::platform {

// First in a program's life, before anything opens a file: a standard stream that is closed at
// start gets the null device, so that nothing opened later (SDL's display connection above all)
// takes its place and receives what is meant for the console. Ends the program with status 1 if
// that fails.
void guard_standard_descriptors();

// First of all, before SDL could put its own in place: the system's requests to end (signals, the
// console's events) are noted with note_close_request for the rest of the process's life, the
// end's last lines included, and SDL is told to leave them alone.
void catch_close_signals();

// Notes that the system asked the program to end, for pass_on_close_request. Safe in a signal
// handler and from any thread.
void note_close_request();

}  // namespace ek::platform
