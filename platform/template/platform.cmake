# What the build asks of a platform, copied with this folder; the top-level CMakeLists.txt
# includes platform/<EK_PLATFORM>/platform.cmake once, before it makes the programs.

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

# Whether the project's tests (tests/) are built for this platform; with ON, list the unit tests
# of this platform's answers (files under tests/) and say how a unit test program runs.
set(EK_TESTS OFF)
set(EK_PLATFORM_TESTS)
# function(ek_platform_unit_test name)
#   add_test(NAME ${name} COMMAND ${name})
# endfunction()

# Called once for each program's executable, with the program's folder (swarm, pair, paddle):
# install rules, a page, resources, ...
function(ek_platform_program program folder)
endfunction()

# Called once after the programs and the project's tests: the platform's own tests, downloads,
# an index page...
macro(ek_platform_finish)
endmacro()
