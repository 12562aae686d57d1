# What the build asks of a platform, copied with this folder; the top-level CMakeLists.txt
# includes platform/<EK_PLATFORM>/platform.cmake once, before it makes the programs.

# The library of the platform's answers to platform.h, linked into every program.
add_library(ek_platform STATIC ${CMAKE_CURRENT_LIST_DIR}/platform.cpp)
# Whether the platform calls each frame when it is due (true), or the program's loop runs them
# back to back and the frame clock waits (false): platform.h's paces_frames.
target_compile_definitions(ek_platform PUBLIC EK_PLATFORM_PACES_FRAMES=false)

# Whether windows carry the programs' icons, made from their SVGs at build time.
set(EK_WINDOW_ICONS OFF)

# The unit tests of this platform's answers, as files under tests/ (empty: none).
set(EK_PLATFORM_TESTS)

# Called once for each program's executable, with the program's folder (swarm, pair, paddle):
# install rules, a page, resources, ...
function(ek_platform_program program folder)
endfunction()

# Called once after all the programs: the tests (add_subdirectory(tests)), downloads, an index...
macro(ek_platform_finish)
endmacro()

# Optional: how a unit test program runs (in an emulator, say); without it, tests/CMakeLists.txt
# lets GoogleTest find each test.
# function(ek_platform_unit_test name)
# endfunction()
