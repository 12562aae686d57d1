# 64-bit Windows, cross-built with MinGW-w64 (toolchain.cmake) against SDL built from Debian's
# source by scripts/build-sdl and found through SDL2_DIR (the windows preset). Each .exe is linked
# statically, so that it needs only Windows' own DLLs, and carries its icon and version; the
# build adds a zip of the programs, an installer and, under Wine, the tests.
add_library(ek_platform STATIC ${CMAKE_CURRENT_LIST_DIR}/platform.cpp
                               ${CMAKE_SOURCE_DIR}/platform/desktop/run.cpp)
# The program's own loop runs the frames, and the frame clock waits out each one.
target_compile_definitions(ek_platform PUBLIC EK_PLATFORM_PACES_FRAMES=false)
set(EK_WINDOW_ICONS ON)
enable_language(RC)
# No link time in the .exe: two builds of the same tree give the same bytes.
add_link_options(-static -Wl,--no-insert-timestamp)

# The programs that open a console of their own when started from Explorer: ballswarm's lines
# are a part of what it shows. ballpair writes only its "0" at the end and kippelfeld nothing, so
# a console would be an empty window beside the game; their output still reaches a redirection.
set(ek_windows_console_programs ballswarm)

# What the desktop entry says of the program, for the .exe's version information and the Start
# menu: one place for the name and the comment.
function(ek_windows_entry program folder name_variable comment_variable)
  set(entry ${CMAKE_SOURCE_DIR}/${folder}/${ek_id_prefix}${program}.desktop)
  file(STRINGS ${entry} name REGEX "^Name=" LIMIT_COUNT 1)
  file(STRINGS ${entry} comment REGEX "^Comment=" LIMIT_COUNT 1)
  string(REPLACE "Name=" "" name "${name}")
  string(REPLACE "Comment=" "" comment "${comment}")
  # file(STRINGS) gives a list, in which a semicolon of the text is escaped.
  string(REPLACE "\\;" ";" comment "${comment}")
  set(${name_variable} "${name}" PARENT_SCOPE)
  set(${comment_variable} "${comment}" PARENT_SCOPE)
endfunction()

file(STRINGS ${CMAKE_SOURCE_DIR}/LICENSE ek_copyright LIMIT_COUNT 1)

# The unit tests of what this platform answers (tests/CMakeLists.txt).
set(EK_PLATFORM_TESTS windows/platform_test.cpp desktop/run_test.cpp)

# SDL's WinMain calls the program's main (SDL renames it SDL_main); the subsystem says whether
# Windows gives it a console; the resource holds the icon, made from the SVG, and the version.
function(ek_platform_program program folder)
  target_link_libraries(${program} PRIVATE SDL2::SDL2main SDL2::SDL2-static)
  if(NOT program IN_LIST ek_windows_console_programs)
    set_target_properties(${program} PROPERTIES WIN32_EXECUTABLE ON)
  endif()
  set(generated ${CMAKE_BINARY_DIR}/resources/${program})
  set(svg ${CMAKE_SOURCE_DIR}/${folder}/${ek_id_prefix}${program}.svg)
  set(EK_ICO ${generated}/${program}.ico)
  add_custom_command(OUTPUT ${EK_ICO}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${generated}
    COMMAND icon_header --ico ${svg} ${EK_ICO}
    DEPENDS icon_header ${svg} VERBATIM)
  set(EK_NAME ${program})
  ek_windows_entry(${program} ${folder} EK_TITLE EK_COMMENT)
  set(EK_COPYRIGHT "${ek_copyright}")
  configure_file(${CMAKE_SOURCE_DIR}/platform/windows/program.rc.in ${generated}/program.rc @ONLY)
  set_source_files_properties(${generated}/program.rc PROPERTIES OBJECT_DEPENDS ${EK_ICO})
  target_sources(${program} PRIVATE ${generated}/program.rc ${EK_ICO})

  # The installer's file and Start menu entry.
  set_property(GLOBAL APPEND_STRING PROPERTY EK_MSI_FILES
"          <Component Id=\"${program}\" Guid=\"*\" Win64=\"yes\">
            <File Id=\"${program}.exe\" Name=\"${program}.exe\" Source=\"$<TARGET_FILE_NAME:${program}>\" KeyPath=\"yes\"/>
            <Shortcut Id=\"${program}.menu\" Directory=\"ProgramMenuFolder\" Name=\"${EK_TITLE}\"
                      Description=\"${EK_COMMENT}\" Target=\"[INSTALLDIR]${program}.exe\"
                      WorkingDirectory=\"INSTALLDIR\"/>
          </Component>
")
  set_property(GLOBAL APPEND_STRING PROPERTY EK_MSI_COMPONENTS
"      <ComponentRef Id=\"${program}\"/>
")
  set_property(GLOBAL APPEND PROPERTY EK_WINDOWS_PROGRAMS ${program})
endfunction()

# The downloads: a zip of the three .exe files with the licence and how to run them, and the
# installer. Text files get Windows' line ends.
macro(ek_platform_finish)
  get_property(ek_windows_programs GLOBAL PROPERTY EK_WINDOWS_PROGRAMS)
  set(ek_download ballswarm-${PROJECT_VERSION}-windows-x64)
  set(ek_staged ${CMAKE_BINARY_DIR}/${ek_download})
  configure_file(${CMAKE_SOURCE_DIR}/LICENSE ${ek_staged}/LICENSE.txt NEWLINE_STYLE CRLF)
  configure_file(${CMAKE_SOURCE_DIR}/platform/windows/README.txt.in ${ek_staged}/README.txt
                 @ONLY NEWLINE_STYLE CRLF)
  set(ek_executables)
  foreach(program ${ek_windows_programs})
    list(APPEND ek_executables $<TARGET_FILE:${program}>)
  endforeach()
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${ek_download}.zip
    COMMAND ${CMAKE_COMMAND} -E copy ${ek_executables} ${ek_staged}
    COMMAND ${CMAKE_COMMAND} -E tar cf ${CMAKE_BINARY_DIR}/${ek_download}.zip --format=zip
            ${ek_download}
    DEPENDS ${ek_windows_programs} ${ek_staged}/LICENSE.txt ${ek_staged}/README.txt
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR} VERBATIM)
  add_custom_target(windows_zip ALL DEPENDS ${CMAKE_BINARY_DIR}/${ek_download}.zip)

  get_property(EK_MSI_FILES GLOBAL PROPERTY EK_MSI_FILES)
  get_property(EK_MSI_COMPONENTS GLOBAL PROPERTY EK_MSI_COMPONENTS)
  configure_file(${CMAKE_SOURCE_DIR}/platform/windows/installer.wxs.in
                 ${CMAKE_BINARY_DIR}/installer/installer.wxs.in @ONLY)
  # The programs' names are known only when the build is generated. wixl takes the files from
  # where the description lies, by relative paths only: beside the programs.
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/installer.wxs
       INPUT ${CMAKE_BINARY_DIR}/installer/installer.wxs.in)
  # scripts/install-deps windows installs it; on Windows itself it is seldom there.
  find_program(EK_WIXL wixl)
  if(NOT EK_WIXL)
    message(WARNING "The installer is left out: wixl not found (scripts/install-deps windows)")
  else()
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${ek_download}.msi
      COMMAND ${EK_WIXL} --arch x64 -o ${ek_download}.msi installer.wxs
      DEPENDS ${ek_windows_programs} ${CMAKE_BINARY_DIR}/installer.wxs
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR} VERBATIM)
    add_custom_target(windows_installer ALL DEPENDS ${CMAKE_BINARY_DIR}/${ek_download}.msi)
  endif()

  include(CTest)
  if(BUILD_TESTING)
    ek_windows_tests()
  endif()
endmacro()

# The tests, run under Wine in a prefix of their own (tests/windows/wine-prefix), which the first
# test makes and the last removes, also after a failure: the unit tests, cross-built with
# GoogleTest from Debian's source, each on a console; the downloads' contents; and the programs
# end to end, in a private X server, driven from this machine by the X tests' harness
# (tests/wine, a project of its own, built for the build machine like the icon converter).
macro(ek_windows_tests)
  set(ek_wine ${CMAKE_SOURCE_DIR}/tests/windows/wine-prefix)
  # Two prefixes, so two Wine servers: Wine's desktop, made by the first program that needs it,
  # would have no display for the windows of the end-to-end runs if a unit test made it.
  foreach(kind unit e2e)
    add_test(NAME wine_${kind}_prefix_create
             COMMAND ${ek_wine} ${CMAKE_BINARY_DIR}/wine-${kind} create)
    set_tests_properties(wine_${kind}_prefix_create PROPERTIES FIXTURES_SETUP wine_${kind}
                         TIMEOUT 120)
    add_test(NAME wine_${kind}_prefix_remove
             COMMAND ${ek_wine} ${CMAKE_BINARY_DIR}/wine-${kind} remove)
    set_tests_properties(wine_${kind}_prefix_remove PROPERTIES FIXTURES_CLEANUP wine_${kind}
                         TIMEOUT 60)
  endforeach()

  set(CMAKE_CROSSCOMPILING_EMULATOR ${ek_wine} ${CMAKE_BINARY_DIR}/wine-unit console)
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  # It names its targets as find_package(GTest) does.
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  # Each test program is one test: every start of Wine costs a second.
  function(ek_platform_unit_test name)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES LABELS unit FIXTURES_REQUIRED wine_unit TIMEOUT 600)
  endfunction()
  set(EK_UNIT_TESTS_ONLY ON CACHE BOOL "" FORCE)
  add_subdirectory(tests)

  add_test(NAME windows_downloads
           COMMAND ${CMAKE_SOURCE_DIR}/tests/windows/check-downloads ${CMAKE_BINARY_DIR}
                   ${ek_download} ${PROJECT_VERSION} ${ek_windows_programs})
  set_tests_properties(windows_downloads PROPERTIES LABELS package TIMEOUT 120)

  include(ExternalProject)
  set(ek_wine_tests ${CMAKE_BINARY_DIR}/wine-tests)
  set(ek_wine_e2e_temp ${CMAKE_BINARY_DIR}/wine-e2e-tmp)
  ExternalProject_Add(host_wine_tests
    SOURCE_DIR ${CMAKE_SOURCE_DIR}/tests/wine
    BINARY_DIR ${ek_wine_tests}
    CONFIGURE_COMMAND ${host_environment} ${CMAKE_COMMAND} -S <SOURCE_DIR> -B <BINARY_DIR>
                      -DCMAKE_BUILD_TYPE=Release -DWINE_PREFIX=${CMAKE_BINARY_DIR}/wine-e2e
                      -DWINE_RUN=${ek_wine} -DWINDOWS_BUILD=${CMAKE_BINARY_DIR}
                      -DE2E_TEMP=${ek_wine_e2e_temp}
                      -DDOWNLOAD=${ek_download}
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${ek_wine_tests}/wine_e2e_tests)
  add_test(NAME wine_e2e COMMAND ${ek_wine_tests}/wine_e2e_tests)
  set_tests_properties(wine_e2e PROPERTIES LABELS e2e FIXTURES_REQUIRED wine_e2e TIMEOUT 900)
  # Its temporary files and folders, as tests/e2e keeps them.
  add_test(NAME wine_e2e_temp_remove COMMAND ${CMAKE_COMMAND} -E rm -rf ${ek_wine_e2e_temp})
  set_tests_properties(wine_e2e_temp_remove PROPERTIES FIXTURES_CLEANUP wine_e2e)
endmacro()
