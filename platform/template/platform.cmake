# What the build asks of a platform, copied with this folder: every choice a platform makes is
# here, and this file is where they are listed (CMakeLists.txt, platform.h and
# docs/architecture.md point here). The top-level CMakeLists.txt includes
# platform/<EK_PLATFORM>/platform.cmake once, before it makes the programs.

# The library of the platform's answers to platform.h, linked into every program; a platform that
# cannot block leaves out the desktops' life of a program and answers run in its platform.cpp.
add_library(ek_platform STATIC ${CMAKE_CURRENT_LIST_DIR}/platform.cpp
                               ${CMAKE_SOURCE_DIR}/platform/desktop/run.cpp
                               ${CMAKE_SOURCE_DIR}/platform/desktop/close_request.cpp)
# Whether the platform calls each frame when it is due (true), or the program's loop runs them
# back to back and the frame clock waits (false): platform.h's paces_frames.
target_compile_definitions(ek_platform PUBLIC EK_PLATFORM_PACES_FRAMES=false)

# Whether windows carry the programs' icons, made from their SVGs at build time.
set(EK_WINDOW_ICONS OFF)

# Whether the project's tests (tests/) are built for this platform (OFF leaves them out); with ON,
# the unit tests of this platform's answers (files under tests/; the desktops' life of a program
# has its own) and how a unit test program runs: here on this machine, as ctest starts it.
set(EK_TESTS ON)
set(EK_PLATFORM_TESTS desktop/run_test.cpp)
function(ek_platform_unit_test name)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES LABELS unit)
endfunction()
# Which of them: the end-to-end, install, package and run tests that follow the unit tests drive
# the Linux desktop's X11 windows and its installed tree, so every other platform, Windows too,
# runs the unit tests alone and adds its own end-to-end tests in ek_platform_finish.
set(EK_UNIT_TESTS_ONLY ON CACHE BOOL "" FORCE)

# Called once for each program's executable, with the program's folder (swarm, pair, paddle):
# install rules, a page, resources, ...
function(ek_platform_program program folder)
endfunction()

# Called once after the programs and the project's tests: the platform's own tests, downloads,
# an index page...
macro(ek_platform_finish)
endmacro()
