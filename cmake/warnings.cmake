# The warnings every source of the project is built with, the build tools' too.
if(NOT TARGET ek_warnings)
  add_library(ek_warnings INTERFACE)
  target_compile_options(ek_warnings INTERFACE -Wall -Wextra -Wpedantic -Wconversion -Wshadow)
endif()
