# The browser: the same programs as web pages, with SDL built for the web by scripts/build-sdl and
# found through SDL2_DIR (the web preset). A page names its program in its title and the index
# shows its picture: the canvas has no class, app id or icon of its own. No install rules,
# unit tests or benchmarks: ctest runs the pages in browsers (tests/web).
set(EK_WINDOW_ICONS OFF)
set(EK_TESTS OFF)
set(EK_PLATFORM_TESTS)
set(CMAKE_EXECUTABLE_SUFFIX .html)

# A page is downloaded every time it is opened, so it is built for size (docs/performance.md has
# what each measure saves): the least code, optimised across the programs and SDL as one (SDL is
# built the same way, scripts/build-sdl), and no RTTI or exceptions, which the code does not use.
# These are the directory's flags, so the libraries made before this file are built so too; the
# compiler's flags also reach the link.
set(CMAKE_CXX_FLAGS_RELEASE "-Oz -DNDEBUG")
string(APPEND CMAKE_CXX_FLAGS " -flto -fno-rtti -fno-exceptions")
# Two checkouts at different paths give the same pages: no path of the source or build tree
# reaches them (SDL's build maps its own, scripts/build-sdl).
string(APPEND CMAKE_CXX_FLAGS
       " -ffile-prefix-map=${CMAKE_SOURCE_DIR}=. -ffile-prefix-map=${CMAKE_BINARY_DIR}=build")

# USE_SDL=0: our SDL, not emscripten's own, which it would download. MINIFY_HTML=0: this emcc
# crashes minifying a page. EXIT_RUNTIME: the end of the program reaches the page (onExit), which
# can start it again from the module it compiled once (instantiateWasm), through the function that
# the script defines (MODULARIZE), so that each run has its own state.
# The rest trims the runtime to what the pages use: no file system (standard output and error
# still reach the page), a browser page only, the small allocator, only the settings the page
# gives Module, no eval, the browser's own text decoder, none of WebGL's optional bookkeeping,
# and the Closure compiler over the JavaScript.
add_link_options(-sUSE_SDL=0 -sMINIFY_HTML=0 -sEXIT_RUNTIME=1 -sMODULARIZE=1 -sEXPORT_NAME=ekProgram
  -sFILESYSTEM=0 -sENVIRONMENT=web -sMALLOC=emmalloc
  "-sINCOMING_MODULE_JS_API=[canvas,print,printErr,onExit,onAbort,instantiateWasm]" -sDYNAMIC_EXECUTION=0
  -sTEXTDECODER=2 -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0 -sGL_TRACK_ERRORS=0
  -sGL_POOL_TEMP_BUFFERS=0 --closure 1)

# The Closure compiler: emcc runs the one that EM_CLOSURE_COMPILER names, and this emscripten
# needs a newer one than Debian's. npm installs the version of closure-compiler/package-lock.json
# under the build tree, checking every file against the lock's hashes, whenever the tree has no
# copy of that lock; then the compiler must say it is that version.
set(ek_closure_source ${CMAKE_CURRENT_LIST_DIR}/closure-compiler)
set(ek_closure ${CMAKE_BINARY_DIR}/closure-compiler)
set(ek_closure_compiler ${ek_closure}/node_modules/.bin/google-closure-compiler)
file(READ ${ek_closure_source}/package.json ek_closure_package)
string(JSON ek_closure_version GET "${ek_closure_package}" dependencies google-closure-compiler)
file(READ ${ek_closure_source}/package-lock.json ek_closure_lock)
set(ek_closure_installed_lock "")
if(EXISTS ${ek_closure}/package-lock.json AND EXISTS ${ek_closure_compiler})
  file(READ ${ek_closure}/package-lock.json ek_closure_installed_lock)
endif()
if(NOT ek_closure_installed_lock STREQUAL ek_closure_lock)
  message(STATUS "Installing google-closure-compiler ${ek_closure_version} into ${ek_closure}")
  file(REMOVE_RECURSE ${ek_closure})
  file(COPY ${ek_closure_source}/package.json ${ek_closure_source}/package-lock.json
       DESTINATION ${ek_closure})
  execute_process(COMMAND npm ci --ignore-scripts --no-audit --no-fund --loglevel=error
                  WORKING_DIRECTORY ${ek_closure} RESULT_VARIABLE ek_npm_result)
  if(NOT ek_npm_result EQUAL 0)
    file(REMOVE_RECURSE ${ek_closure})
    message(FATAL_ERROR "npm could not install google-closure-compiler ${ek_closure_version}")
  endif()
endif()
string(REGEX REPLACE "\\..*" "" ek_closure_release ${ek_closure_version})
execute_process(COMMAND ${ek_closure_compiler} --version OUTPUT_VARIABLE ek_closure_says
                RESULT_VARIABLE ek_closure_result)
if(NOT ek_closure_result EQUAL 0 OR NOT ek_closure_says MATCHES "Version: v${ek_closure_release}\n")
  message(FATAL_ERROR "${ek_closure_compiler} is not google-closure-compiler ${ek_closure_version}: "
                      "${ek_closure_says}")
endif()
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env EM_CLOSURE_COMPILER=${ek_closure_compiler})

# gl_functions.cpp: the page's own eglGetProcAddress, in place of emscripten's, which brings in
# every GL function.
add_library(ek_platform STATIC ${CMAKE_CURRENT_LIST_DIR}/platform.cpp
                               ${CMAKE_CURRENT_LIST_DIR}/gl_functions.cpp)
# The browser's frame callback runs each frame when its pace says it is due (platform.cpp).
target_compile_definitions(ek_platform PUBLIC EK_PLATFORM_PACES_FRAMES=true)

# What each page and its entry in the index say about the program and its keys, and what the
# page says when the program has ended.
set(ek_web_about_ballswarm
  "A swarm of coloured balls: ten drift, change colour and bounce off the edges, and every ball that hits a side brings a new one, up to a hundred. Nothing to do but watch.")
set(ek_web_about_ballpair
  "Two balls bounce around the field and turn back whenever they come close to each other. Steer the first one with the keys.")
set(ek_web_about_kippelfeld
  "A one-player paddle game: keep the ball in play with the paddle on the left. The game is over as soon as the ball gets past the paddle.")
set(ek_web_keys_ballswarm "No keys: the swarm drifts, bounces and grows by itself.")
set(ek_web_keys_ballpair
  "<kbd>W</kbd> <kbd>A</kbd> <kbd>S</kbd> <kbd>D</kbd> push the first ball up, left, down, right; <kbd>Esc</kbd> ends it.")
set(ek_web_keys_kippelfeld
  "<kbd>W</kbd> <kbd>S</kbd> move the paddle up and down; <kbd>Esc</kbd> ends the game.")
set(ek_web_ended_ballswarm "The swarm has stopped.")
set(ek_web_ended_ballpair "ballpair has ended.")
set(ek_web_ended_kippelfeld "Game over.")
# A program whose game would start before a new player has read the page waits for the player:
# its sign over the game until then.
set(ek_web_start_kippelfeld "Press W or S, or tap the game, to start.")

# What makes the pages an installable web app: the shared script and style, and per program an
# icon in two sizes, rendered from its SVG, and a manifest naming it. dist.cmake copies these and
# the pages into one folder with the service worker that caches them.
find_program(EK_RSVG_CONVERT rsvg-convert REQUIRED)
# Info-ZIP's zip, which leaves out the owner and the times that no build can set.
find_program(EK_ZIP zip REQUIRED)
set_property(GLOBAL PROPERTY EK_WEB_FILES index.html page.css page.js)

# One program's page: shell.html with the program's name, what it is, its keys line and its
# ending, its still from docs/ for the index, which lists it with the same keys line, and its
# icons and manifest.
function(ek_platform_program program folder)
  set(about ${ek_web_about_${program}})
  set(keys ${ek_web_keys_${program}})
  set(ended ${ek_web_ended_${program}})
  set(start "${ek_web_start_${program}}")
  # The on-screen keys a touch screen shows (touch_keys in programs.json), as KeyboardEvent codes
  # with their labels: the keys that move something in a pad, and Escape beside it.
  ek_program_touch_keys(entries ${program})
  set(touch_keys "")
  if(entries)
    set(pad "")
    set(escape "")
    foreach(entry ${entries})
      string(REPLACE ":" ";" entry ${entry})
      list(GET entry 0 code)
      list(GET entry 1 label)
      set(button "<button type=\"button\" data-code=\"${code}\" disabled>${label}</button>")
      if(code STREQUAL "Escape")
        set(escape ${button})
      else()
        string(APPEND pad ${button})
      endif()
    endforeach()
    set(touch_keys "<div class=\"touch-keys\"><div class=\"pad\">${pad}</div>${escape}</div>")
  endif()
  set(page ${CMAKE_BINARY_DIR}/shell/${program}.html)
  configure_file(${CMAKE_SOURCE_DIR}/platform/web/shell.html ${page} @ONLY)
  target_link_options(${program} PRIVATE --shell-file ${page})
  set_property(TARGET ${program} APPEND PROPERTY LINK_DEPENDS ${page})
  configure_file(${CMAKE_SOURCE_DIR}/docs/${program}.png ${CMAKE_BINARY_DIR}/${program}.png
                 COPYONLY)
  set_property(GLOBAL APPEND_STRING PROPERTY EK_INDEX_ENTRIES "<li><a href=\"${program}.html\"><span class=\"still\"><img src=\"${program}.png\" width=\"512\" height=\"384\" alt=\"${program}\"></span><span class=\"name\">${program}</span></a><span class=\"keys\">${keys}</span></li>\n")

  set(svg ${CMAKE_SOURCE_DIR}/${folder}/${ek_id_prefix}${program}.svg)
  set(icons "")
  foreach(size 192 512)
    set(icon ${CMAKE_BINARY_DIR}/${program}-${size}.png)
    add_custom_command(OUTPUT ${icon}
      COMMAND ${EK_RSVG_CONVERT} --width ${size} --height ${size} --output ${icon} ${svg}
      DEPENDS ${svg} VERBATIM)
    list(APPEND icons ${icon})
  endforeach()
  # Installed, the app has the name the program has in every menu.
  ek_program_entry(${program} ${folder} menu_name comment)
  configure_file(${CMAKE_SOURCE_DIR}/platform/web/manifest.json ${CMAKE_BINARY_DIR}/${program}.webmanifest
                 @ONLY)
  add_custom_target(${program}_icons ALL DEPENDS ${icons})
  set_property(GLOBAL APPEND PROPERTY EK_WEB_FILES ${program}.html ${program}.js ${program}.wasm
               ${program}.png ${program}-192.png ${program}-512.png ${program}.webmanifest)
  set_property(GLOBAL APPEND PROPERTY EK_WEB_TARGETS ${program} ${program}_icons)
endfunction()

# The index and the shared files, and the published folder: build-web/dist/ and its zip.
function(ek_platform_finish)
  get_property(EK_INDEX_ENTRIES GLOBAL PROPERTY EK_INDEX_ENTRIES)
  configure_file(${CMAKE_SOURCE_DIR}/platform/web/index.html ${CMAKE_BINARY_DIR}/index.html @ONLY)
  foreach(file page.css page.js)
    configure_file(${CMAKE_SOURCE_DIR}/platform/web/${file} ${CMAKE_BINARY_DIR}/${file} COPYONLY)
  endforeach()
  get_property(files GLOBAL PROPERTY EK_WEB_FILES)
  get_property(targets GLOBAL PROPERTY EK_WEB_TARGETS)
  string(REPLACE ";" "," files "${files}")
  add_custom_target(web_dist
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_BINARY_DIR} -DDEST=${CMAKE_BINARY_DIR}/dist
            -DZIP=${CMAKE_BINARY_DIR}/dist.zip -DZIP_TOOL=${EK_ZIP} -DDATE=${EK_RELEASE_DATE}
            -DFILES=${files}
            -DWORKER=${CMAKE_SOURCE_DIR}/platform/web/sw.js
            -P ${CMAKE_SOURCE_DIR}/platform/web/dist.cmake
    DEPENDS ${targets} VERBATIM)

  # The pages in Chromium and in Firefox, served from this build and from its dist folder
  # (ctest --preset web).
  if(BUILD_TESTING)
    add_test(NAME web_pages COMMAND ${CMAKE_SOURCE_DIR}/tests/web/run_web_tests ${CMAKE_BINARY_DIR})
    set_tests_properties(web_pages PROPERTIES LABELS e2e TIMEOUT 900)
  endif()
endfunction()
