# The Linux desktop, X11 and Wayland: windows named after their desktop entries and carrying their
# icons, the programs installed as desktop programs, and every test and benchmark.
add_library(ek_platform STATIC ${CMAKE_CURRENT_LIST_DIR}/platform.cpp
                               ${CMAKE_SOURCE_DIR}/platform/desktop/run.cpp
                               ${CMAKE_SOURCE_DIR}/platform/desktop/close_request.cpp)
# The program's own loop runs the frames, and the frame clock waits out each one.
target_compile_definitions(ek_platform PUBLIC EK_PLATFORM_PACES_FRAMES=false)
set(EK_WINDOW_ICONS ON)

# Installed as a desktop program: binary, menu entry, icon, AppStream data and man page. The
# binary folder is GNUInstallDirs' CMAKE_INSTALL_BINDIR, so a distribution can move it (to games/,
# say) and a plain install keeps bin/.
include(GNUInstallDirs)
function(ek_platform_program program folder)
  set(id ${ek_id_prefix}${program})
  install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${folder}/${id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${folder}/${id}.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  # The AppStream data and the man page carry the release's version and date.
  ek_release_file(${folder}/${id}.metainfo.xml metainfo)
  ek_release_file(${folder}/${program}.6 man_page)
  install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES ${man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
  set_property(GLOBAL APPEND PROPERTY EK_INSTALLED_PROGRAMS ${program})
endfunction()

# The unit tests of what this platform answers (tests/CMakeLists.txt).
set(EK_PLATFORM_TESTS standard_streams_test.cpp linux/platform_test.cpp desktop/run_test.cpp)

# Every test of the project: GoogleTest finds each test of a unit test program.
set(EK_TESTS ON)
function(ek_platform_unit_test name)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS unit FIXTURES_REQUIRED test_temp ENVIRONMENT TMPDIR=${ek_test_temp_dir})
endfunction()

# The benchmarks.
macro(ek_platform_finish)
  # AUTO builds the benchmarks where Google Benchmark is installed; ON requires it.
  set(EK_BENCHMARKS AUTO CACHE STRING "Build the benchmarks: AUTO, ON or OFF")
  set_property(CACHE EK_BENCHMARKS PROPERTY STRINGS AUTO ON OFF)
  if(EK_BENCHMARKS STREQUAL "AUTO")
    find_package(benchmark QUIET)
    if(benchmark_FOUND)
      add_subdirectory(bench)
    else()
      message(STATUS "Benchmarks left out: Google Benchmark not found (scripts/install-deps bench)")
    endif()
  elseif(EK_BENCHMARKS)
    add_subdirectory(bench)
  endif()
endmacro()
