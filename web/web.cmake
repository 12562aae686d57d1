# The browser build: the same programs as web pages, with SDL built for the web by scripts/web-sdl
# and found through SDL2_DIR (the web preset). Only the loop's driver, the video driver choice
# and the window's identity differ from the desktop.
set(EK_PLATFORM_SOURCES web/video_driver.cpp)
# It ends the program as main would, so it needs the program's name.
set(EK_PROGRAM_PLATFORM_SOURCES web/main_loop.cpp)
set(CMAKE_EXECUTABLE_SUFFIX .html)

# A page names itself in its title and the index shows its picture: the canvas has no class, app
# id or icon of its own to set.
function(ek_identity name folder)
  add_library(${name}_identity STATIC ${CMAKE_SOURCE_DIR}/web/program_identity.cpp)
  target_include_directories(${name}_identity PUBLIC ${CMAKE_SOURCE_DIR}/common)
  target_link_libraries(${name}_identity PUBLIC SDL2::SDL2 PRIVATE ek_warnings)
endfunction()

# USE_SDL=0: our SDL, not emscripten's own, which it would download. MINIFY_HTML=0: this emcc
# crashes minifying a page. EXIT_RUNTIME: the end of the program reaches the page (onExit).
add_link_options(-sUSE_SDL=0 -sMINIFY_HTML=0 -sEXIT_RUNTIME=1)

# One program's page: web/shell.html with the program's name and keys line, and its still from
# docs/ for the index, which lists it with the same keys line.
function(ek_web_page program keys)
  set(page ${CMAKE_BINARY_DIR}/shell/${program}.html)
  configure_file(${CMAKE_SOURCE_DIR}/web/shell.html ${page} @ONLY)
  target_link_options(${program} PRIVATE --shell-file ${page})
  set_property(TARGET ${program} APPEND PROPERTY LINK_DEPENDS ${page})
  configure_file(${CMAKE_SOURCE_DIR}/docs/${program}.png ${CMAKE_BINARY_DIR}/${program}.png
                 COPYONLY)
  set(EK_INDEX_ENTRIES "${EK_INDEX_ENTRIES}<li><a href=\"${program}.html\"><img src=\"${program}.png\" width=\"512\" height=\"384\" alt=\"${program}\"><span class=\"name\">${program}</span></a><span class=\"keys\">${keys}</span></li>\n" PARENT_SCOPE)
endfunction()

function(ek_web_pages)
  ek_web_page(ballswarm "No keys: the swarm drifts, bounces and grows by itself.")
  ek_web_page(ballpair
    "<kbd>W</kbd> <kbd>A</kbd> <kbd>S</kbd> <kbd>D</kbd> push the first ball up, left, down, right; <kbd>Esc</kbd> ends it.")
  ek_web_page(kippelfeld
    "<kbd>W</kbd> <kbd>S</kbd> move the paddle up and down; <kbd>Esc</kbd> ends the game.")
  configure_file(${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_BINARY_DIR}/index.html @ONLY)
  configure_file(${CMAKE_SOURCE_DIR}/web/page.css ${CMAKE_BINARY_DIR}/page.css COPYONLY)
endfunction()
