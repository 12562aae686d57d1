# The browser: the same programs as web pages, with SDL built for the web by scripts/build-sdl and
# found through SDL2_DIR (the web preset). A page names its program in its title and the index
# shows its picture: the canvas has no class, app id or icon of its own. No install rules, tests
# or benchmarks: the pages are tested in browsers (tests/web).
add_library(ek_platform STATIC ${CMAKE_CURRENT_LIST_DIR}/platform.cpp)
set(EK_WINDOW_ICONS OFF)
set(CMAKE_EXECUTABLE_SUFFIX .html)

# USE_SDL=0: our SDL, not emscripten's own, which it would download. MINIFY_HTML=0: this emcc
# crashes minifying a page. EXIT_RUNTIME: the end of the program reaches the page (onExit).
add_link_options(-sUSE_SDL=0 -sMINIFY_HTML=0 -sEXIT_RUNTIME=1)

# The on-screen keys each page shows on a touch screen, as KeyboardEvent codes with their labels:
# the keys that move something, then Escape.
set(ek_web_touch_keys_ballpair KeyW:W KeyA:A KeyS:S KeyD:D)
set(ek_web_touch_keys_kippelfeld KeyW:W KeyS:S)

# What each page and its entry in the index say about the program's keys.
set(ek_web_keys_ballswarm "No keys: the swarm drifts, bounces and grows by itself.")
set(ek_web_keys_ballpair
  "<kbd>W</kbd> <kbd>A</kbd> <kbd>S</kbd> <kbd>D</kbd> push the first ball up, left, down, right; <kbd>Esc</kbd> ends it.")
set(ek_web_keys_kippelfeld
  "<kbd>W</kbd> <kbd>S</kbd> move the paddle up and down; <kbd>Esc</kbd> ends the game.")

# One program's page: shell.html with the program's name and keys line, and its still from docs/
# for the index, which lists it with the same keys line.
function(ek_platform_program program folder)
  set(keys ${ek_web_keys_${program}})
  set(touch_keys "")
  if(ek_web_touch_keys_${program})
    set(pad "")
    foreach(entry ${ek_web_touch_keys_${program}})
      string(REPLACE ":" ";" entry ${entry})
      list(GET entry 0 code)
      list(GET entry 1 label)
      string(APPEND pad "<button type=\"button\" data-code=\"${code}\">${label}</button>")
    endforeach()
    set(touch_keys "<div class=\"touch-keys\"><div class=\"pad\">${pad}</div><button type=\"button\" data-code=\"Escape\">Esc</button></div>")
  endif()
  set(page ${CMAKE_BINARY_DIR}/shell/${program}.html)
  configure_file(${CMAKE_SOURCE_DIR}/platform/web/shell.html ${page} @ONLY)
  target_link_options(${program} PRIVATE --shell-file ${page})
  set_property(TARGET ${program} APPEND PROPERTY LINK_DEPENDS ${page})
  configure_file(${CMAKE_SOURCE_DIR}/docs/${program}.png ${CMAKE_BINARY_DIR}/${program}.png
                 COPYONLY)
  set_property(GLOBAL APPEND_STRING PROPERTY EK_INDEX_ENTRIES "<li><a href=\"${program}.html\"><img src=\"${program}.png\" width=\"512\" height=\"384\" alt=\"${program}\"><span class=\"name\">${program}</span></a><span class=\"keys\">${keys}</span></li>\n")
endfunction()

function(ek_platform_finish)
  get_property(EK_INDEX_ENTRIES GLOBAL PROPERTY EK_INDEX_ENTRIES)
  configure_file(${CMAKE_SOURCE_DIR}/platform/web/index.html ${CMAKE_BINARY_DIR}/index.html @ONLY)
  configure_file(${CMAKE_SOURCE_DIR}/platform/web/page.css ${CMAKE_BINARY_DIR}/page.css COPYONLY)
endfunction()
