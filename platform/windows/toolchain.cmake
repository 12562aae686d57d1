# 64-bit Windows through Debian's MinGW-w64, the variant with posix threads (std::thread and
# GoogleTest's threads need them). Only the target's own folder is searched for its libraries and
# headers; programs run while building come from the build machine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(ek_target x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ek_target}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ek_target}-g++-posix)
set(CMAKE_RC_COMPILER ${ek_target}-windres)
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${ek_target})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
