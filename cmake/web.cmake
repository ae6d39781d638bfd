# The browser page: the game compiled to WebAssembly with emscripten, its blocking
# waits handing the browser its turn through Asyncify, the artwork bundled beside it.
# Builds into ${CMAKE_BINARY_DIR}/page: index.html, burgerstand.js, burgerstand.wasm and
# burgerstand.data, a folder that any static web server can serve.

set(BURGERSTAND_WEB_PAGE_DIR ${CMAKE_BINARY_DIR}/page)

# The game's stops are exceptions caught in main: catching them needs emscripten's
# exception support in every object of the game.
target_compile_options(burgerstand_toolkit PUBLIC -fexceptions)

file(GLOB WEB_ASSET_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)

# The page's machine at the toolkit's level; its main above the game.
add_library(burgerstand_page STATIC ${CMAKE_SOURCE_DIR}/src/toolkit/platform/web/web_backend.cpp)
target_link_libraries(burgerstand_page PUBLIC burgerstand_toolkit)
add_executable(burgerstand_web ${CMAKE_SOURCE_DIR}/src/toolkit/platform/web/main.cpp)
target_link_libraries(burgerstand_web PRIVATE burgerstand_game burgerstand_page)
set_target_properties(burgerstand_web PROPERTIES
  OUTPUT_NAME burgerstand
  SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${BURGERSTAND_WEB_PAGE_DIR}
  LINK_DEPENDS "${WEB_ASSET_FILES}")
target_link_options(burgerstand_web PRIVATE
  -fexceptions
  -sASYNCIFY=1
  -sASYNCIFY_STACK_SIZE=65536
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sEXIT_RUNTIME=0
  # The game reads its artwork from the current directory, the file system's root.
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/")

# Debian's emscripten finds its JavaScript optimiser's parser (acorn) only through
# NODE_PATH; set it for the link, whoever runs the build.
set_property(TARGET burgerstand_web PROPERTY RULE_LAUNCH_LINK
  "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")

# The page is our own: emscripten's HTML output step needs a minifier that Debian does
# not package.
configure_file(${CMAKE_SOURCE_DIR}/web/index.html ${BURGERSTAND_WEB_PAGE_DIR}/index.html COPYONLY)
