# 64-bit Windows, cross-built with MinGW-w64 (toolchain.cmake) against SDL built from Debian's
# source by scripts/build-sdl and found through SDL2_DIR (the windows preset). Each .exe is linked
# statically, so that it needs only Windows' own DLLs, and carries its icon and version; the
# build adds a zip of the programs, an installer and, under Wine, the tests.
add_library(ek_platform STATIC ${CMAKE_CURRENT_LIST_DIR}/platform.cpp
                               ${CMAKE_SOURCE_DIR}/platform/desktop/run.cpp
                               ${CMAKE_SOURCE_DIR}/platform/desktop/close_request.cpp)
# The program's own loop runs the frames, and the frame clock waits out each one.
target_compile_definitions(ek_platform PUBLIC EK_PLATFORM_PACES_FRAMES=false)
set(EK_WINDOW_ICONS ON)
enable_language(RC)
# No link time in the .exe, and no folder of the tree in it (__FILE__ and debug information name
# the sources): two builds of the same tree, in any folders, give the same bytes. The build's
# folder, which may lie in the source's, is mapped last, as GCC takes the last mapping that fits.
add_link_options(-static -Wl,--no-insert-timestamp)
string(APPEND CMAKE_CXX_FLAGS " -ffile-prefix-map=${CMAKE_SOURCE_DIR}=."
                              " -ffile-prefix-map=${CMAKE_BINARY_DIR}=build")

file(STRINGS ${CMAKE_SOURCE_DIR}/LICENSE ek_copyright LIMIT_COUNT 1)

# The downloads' name, and the folder their files are gathered in, as the zip unpacks.
set(ek_download ballswarm-${PROJECT_VERSION}-windows-x64)
set(ek_staged ${CMAKE_BINARY_DIR}/${ek_download})

# The unit tests of what this platform answers (tests/CMakeLists.txt).
set(EK_PLATFORM_TESTS windows/platform_test.cpp desktop/run_test.cpp)

# The project's tests: the unit tests alone, cross-built with GoogleTest from Debian's source and
# each program run as one test, on a console in a Wine prefix of its own (every start of Wine
# costs a second); the end-to-end runs are ek_platform_finish's, under Wine.
set(EK_TESTS ON)
set(EK_UNIT_TESTS_ONLY ON CACHE BOOL "" FORCE)
if(BUILD_TESTING)
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  # It names its targets as find_package(GTest) does.
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()
function(ek_platform_unit_test name)
  add_test(NAME ${name} COMMAND ${CMAKE_SOURCE_DIR}/tests/windows/wine-prefix
                                ${CMAKE_BINARY_DIR}/wine-unit console $<TARGET_FILE:${name}>)
  set_tests_properties(${name} PROPERTIES LABELS unit FIXTURES_REQUIRED wine_unit TIMEOUT 600)
endfunction()

# SDL's WinMain calls the program's main (SDL renames it SDL_main); the subsystem says whether
# Windows gives it a console; the resource holds the icon, made from the SVG, and the version.
function(ek_platform_program program folder)
  target_link_libraries(${program} PRIVATE SDL2::SDL2main SDL2::SDL2-static)
  # A console of its own when started from Explorer (console_on_windows in programs.json):
  # ballswarm's lines are a part of what it shows. ballpair writes only its "0" at the end and
  # kippelfeld nothing, so a console would be an empty window beside the game; their output still
  # reaches a redirection.
  ek_program_fact(console ${program} console_on_windows)
  if(NOT console)
    set_target_properties(${program} PROPERTIES WIN32_EXECUTABLE ON)
  endif()
  set(generated ${CMAKE_BINARY_DIR}/resources/${program})
  set(svg ${CMAKE_SOURCE_DIR}/${folder}/${ek_id_prefix}${program}.svg)
  set(EK_ICO ${generated}/${program}.ico)
  add_custom_command(OUTPUT ${EK_ICO}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${generated}
    COMMAND icon_header --ico ${svg} ${EK_ICO}
    DEPENDS icon_header $<TARGET_FILE:icon_header> ${svg} VERBATIM)
  set(EK_NAME ${program})
  ek_program_entry(${program} ${folder} EK_TITLE EK_COMMENT)
  set(EK_COPYRIGHT "${ek_copyright}")
  set(EK_MANIFEST ${generated}/program.manifest)
  configure_file(${CMAKE_SOURCE_DIR}/platform/windows/program.manifest.in ${EK_MANIFEST} @ONLY)
  configure_file(${CMAKE_SOURCE_DIR}/platform/windows/program.rc.in ${generated}/program.rc @ONLY)
  set_source_files_properties(${generated}/program.rc PROPERTIES
                              OBJECT_DEPENDS "${EK_ICO};${EK_MANIFEST}")
  target_sources(${program} PRIVATE ${generated}/program.rc ${EK_ICO})
  # What is shipped carries no debug information (MinGW's and SDL's libraries bring theirs) and
  # no symbols: 1.8 MB where they make 3 MB.
  target_link_options(${program} PRIVATE -s)

  # The installer's file and Start menu entry.
  set_property(GLOBAL APPEND_STRING PROPERTY EK_MSI_FILES
"          <Component Id=\"${program}\" Guid=\"*\" Win64=\"yes\">
            <File Id=\"${program}.exe\" Name=\"${program}.exe\" Source=\"${ek_download}/${program}.exe\" KeyPath=\"yes\"/>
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
# installer of the same files. Text files get Windows' line ends. Both are the same bytes from
# any two builds of one tree: the files are dated at the release (debian/changelog's newest
# entry), in UTC, as a zip's own dates are local, and listed in one order.
macro(ek_platform_finish)
  get_property(ek_windows_programs GLOBAL PROPERTY EK_WINDOWS_PROGRAMS)
  configure_file(${CMAKE_SOURCE_DIR}/LICENSE ${ek_staged}/LICENSE.txt NEWLINE_STYLE CRLF)
  configure_file(${CMAKE_SOURCE_DIR}/platform/windows/README.txt.in ${ek_staged}/README.txt
                 @ONLY NEWLINE_STYLE CRLF)
  set(ek_executables)
  set(ek_shipped ${ek_download}/LICENSE.txt ${ek_download}/README.txt)
  foreach(program ${ek_windows_programs})
    list(APPEND ek_executables $<TARGET_FILE:${program}>)
    list(APPEND ek_shipped ${ek_download}/${program}.exe)
  endforeach()
  list(SORT ek_shipped)
  set(ek_dated ${CMAKE_COMMAND} -E env TZ=UTC)
  # Info-ZIP's zip without its extra fields: CMake's own zip gives each file its inode's change
  # time, which no build can set. (scripts/install-deps windows installs it.)
  find_program(EK_ZIP zip)
  if(EK_ZIP)
    set(ek_zip ${EK_ZIP} -q -X -D ${CMAKE_BINARY_DIR}/${ek_download}.zip)
  else()
    set(ek_zip ${CMAKE_COMMAND} -E tar cf ${CMAKE_BINARY_DIR}/${ek_download}.zip --format=zip)
  endif()
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${ek_download}.zip
    COMMAND ${CMAKE_COMMAND} -E copy ${ek_executables} ${ek_staged}
    COMMAND ${ek_dated} touch -d "${EK_RELEASE_DATE} 00:00:00" ${ek_shipped}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${CMAKE_BINARY_DIR}/${ek_download}.zip
    COMMAND ${ek_dated} ${ek_zip} ${ek_shipped}
    DEPENDS ${ek_windows_programs} ${ek_staged}/LICENSE.txt ${ek_staged}/README.txt
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR} VERBATIM)
  add_custom_target(windows_zip ALL DEPENDS ${CMAKE_BINARY_DIR}/${ek_download}.zip)

  # The installer's own action, carried in it and never installed: it closes the programs
  # running from the folder before an uninstall removes them (installer.wxs.in).
  add_library(close_programs SHARED ${CMAKE_SOURCE_DIR}/platform/windows/close_programs.cpp)
  target_compile_features(close_programs PRIVATE cxx_std_20)
  target_link_libraries(close_programs PRIVATE msi ek_warnings)
  target_link_options(close_programs PRIVATE -s)
  set_target_properties(close_programs PROPERTIES PREFIX "")
  get_property(EK_MSI_FILES GLOBAL PROPERTY EK_MSI_FILES)
  get_property(EK_MSI_COMPONENTS GLOBAL PROPERTY EK_MSI_COMPONENTS)
  set(EK_MSI_UPGRADE_CODE 5b0a6c1e-3f0d-4d8e-9a57-2c7e1b8f4d31)
  math(EXPR ek_next_patch "${PROJECT_VERSION_PATCH} + 1")
  set(EK_MSI_NEXT_PATCH ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${ek_next_patch})
  # Left for installer.cmake, which makes it from the files.
  set(EK_MSI_PRODUCT_CODE "@EK_MSI_PRODUCT_CODE@")
  configure_file(${CMAKE_SOURCE_DIR}/platform/windows/installer.wxs.in
                 ${CMAKE_BINARY_DIR}/installer/installer.wxs.in @ONLY)
  # wixl takes the files from where the description lies, by relative paths only: the zip's
  # folder, dated already, beside it.
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/installer.wxs
       INPUT ${CMAKE_BINARY_DIR}/installer/installer.wxs.in)
  # scripts/install-deps windows installs them; on Windows itself they are seldom there.
  find_program(EK_WIXL wixl)
  find_program(EK_MSIBUILD msibuild)
  find_program(EK_FAKETIME faketime)
  if(NOT EK_WIXL)
    message(WARNING "The installer is left out: wixl not found (scripts/install-deps windows)")
  else()
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${ek_download}.msi
      COMMAND ${CMAKE_COMMAND} -DWIXL=${EK_WIXL} -DMSIBUILD=${EK_MSIBUILD}
              -DFAKETIME=${EK_FAKETIME} -DDATE=${EK_RELEASE_DATE}
              "-DNAME=ballswarm ${PROJECT_VERSION}" "-DAUTHOR=The ballswarm developers"
              -DUPGRADE_CODE=${EK_MSI_UPGRADE_CODE} -DWXS=installer.wxs
              -DCONTENTS=${ek_download}.zip
              -DMSI=${ek_download}.msi -P ${CMAKE_SOURCE_DIR}/platform/windows/installer.cmake
      DEPENDS ${CMAKE_BINARY_DIR}/${ek_download}.zip ${CMAKE_BINARY_DIR}/installer.wxs
              close_programs $<TARGET_FILE:close_programs>
              ${CMAKE_BINARY_DIR}/resources/ballswarm/ballswarm.ico
              ${CMAKE_SOURCE_DIR}/platform/windows/installer.cmake
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR} VERBATIM)
    add_custom_target(windows_installer ALL DEPENDS ${CMAKE_BINARY_DIR}/${ek_download}.msi)
    # The zip's rule runs in its own target only: two targets that both ran it would write the
    # same files at once.
    add_dependencies(windows_installer windows_zip)
  endif()

  if(BUILD_TESTING)
    ek_windows_tests()
  endif()
endmacro()

# The tests of Windows' own, run under Wine in prefixes of their own (tests/windows/wine-prefix),
# which the first test makes and the last removes, also after a failure: the prefix of the unit
# tests (ek_platform_unit_test); the downloads' contents; and the programs end to end, in a
# private X server, driven from this machine by the X tests' harness (tests/wine, a project of its
# own, built for the build machine like the icon converter).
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


  add_test(NAME windows_downloads
           COMMAND ${CMAKE_SOURCE_DIR}/tests/windows/check-downloads ${CMAKE_BINARY_DIR}
                   ${ek_download} ${PROJECT_VERSION} ${ek_windows_programs})
  set_tests_properties(windows_downloads PROPERTIES LABELS package TIMEOUT 120)
  add_test(NAME windows_check_downloads_fails
           COMMAND ${CMAKE_SOURCE_DIR}/tests/windows/check-downloads-fails ${CMAKE_BINARY_DIR}
                   ${ek_download} ${PROJECT_VERSION} ${ek_windows_programs})
  set_tests_properties(windows_check_downloads_fails PROPERTIES LABELS package TIMEOUT 300)
  # A second build, SDL's included, in a copy of the tree: half a minute on four cores, under a
  # minute on two.
  add_test(NAME windows_reproducible
           COMMAND ${CMAKE_SOURCE_DIR}/tests/windows/check-reproducible ${CMAKE_BINARY_DIR}
                   ${ek_download} ${ek_windows_programs})
  set_tests_properties(windows_reproducible PROPERTIES LABELS package TIMEOUT 900)
  # How a prefix's wineserver is ended, with stand-ins for it: no Wine needed.
  add_test(NAME windows_wine_prefix_ending COMMAND ${CMAKE_SOURCE_DIR}/tests/windows/check-wine-prefix)
  set_tests_properties(windows_wine_prefix_ending PROPERTIES TIMEOUT 120)

  # The installer rebuilt with one file changed and the version kept, for the test that installs
  # it over the real one.
  set(ek_rebuilt ${CMAKE_BINARY_DIR}/rebuilt)
  if(EK_WIXL)
    add_custom_command(OUTPUT ${ek_rebuilt}/${ek_download}.msi
      COMMAND ${CMAKE_COMMAND} -E rm -rf ${ek_rebuilt}
      COMMAND ${CMAKE_COMMAND} -E copy_directory ${ek_staged} ${ek_rebuilt}/${ek_download}
      COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_BINARY_DIR}/resources
              ${ek_rebuilt}/resources
      COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/installer.wxs
              $<TARGET_FILE:close_programs> ${ek_rebuilt}
      COMMAND sh -c "printf 'Rebuilt.\\r\\n' >>rebuilt/${ek_download}/README.txt"
      # wixl finds the files from where it runs.
      COMMAND ${CMAKE_COMMAND} -E chdir ${ek_rebuilt}
              ${CMAKE_COMMAND} -DWIXL=${EK_WIXL} "-DNAME=ballswarm ${PROJECT_VERSION}"
              -DUPGRADE_CODE=${EK_MSI_UPGRADE_CODE} -DWXS=installer.wxs
              -DCONTENTS=${ek_download}/README.txt -DMSI=${ek_download}.msi
              -P ${CMAKE_SOURCE_DIR}/platform/windows/installer.cmake
      DEPENDS ${CMAKE_BINARY_DIR}/${ek_download}.msi
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR} VERBATIM)
    add_custom_target(windows_rebuilt_installer ALL DEPENDS ${ek_rebuilt}/${ek_download}.msi)
    add_dependencies(windows_rebuilt_installer windows_installer)
  endif()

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
