# The browser page: the game compiled to WebAssembly with emscripten, its blocking
# waits handing the browser its turn through Asyncify, the artwork bundled beside it.
# Builds into ${CMAKE_BINARY_DIR}/page: index.html, burgerstand.js, burgerstand.wasm and
# burgerstand.data, the page's scripts, manifest, icons, the players' guide and the
# service worker, a folder that any static web server can serve.

set(BURGERSTAND_WEB_PAGE_DIR ${CMAKE_BINARY_DIR}/page)

# The game's stops are exceptions caught in main: catching them needs emscripten's
# exception support in every object of the game.
target_compile_options(burgerstand_platform PUBLIC -fexceptions)

file(GLOB WEB_ASSET_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)

# The page's main above the game, on the page's machine (CMakeLists.txt).

# The page records every game (docs/recordings.md): the game's state as JSON at its end
# needs nlohmann-json, a library of headers only. It is taken from the build machine's
# headers through a folder that holds it alone, so none of the machine's other
# headers reaches the WebAssembly build.
find_path(NLOHMANN_JSON_HEADERS nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH
  REQUIRED)
set(WEB_JSON_INCLUDE_ROOT ${CMAKE_BINARY_DIR}/json-include)
file(MAKE_DIRECTORY ${WEB_JSON_INCLUDE_ROOT})
file(CREATE_LINK ${NLOHMANN_JSON_HEADERS}/nlohmann ${WEB_JSON_INCLUDE_ROOT}/nlohmann SYMBOLIC)
target_include_directories(burgerstand_recorded_game PRIVATE ${WEB_JSON_INCLUDE_ROOT})

add_executable(burgerstand_web ${CMAKE_SOURCE_DIR}/src/programs/page_main.cpp)
target_link_libraries(burgerstand_web PRIVATE burgerstand_game burgerstand_backends_web
  burgerstand_recorded_game)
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
  # The page starts the game itself (web/keep.js), with --continue FILE when it brings
  # back the game it kept.
  -sINVOKE_RUN=0
  "-sEXPORTED_RUNTIME_METHODS=['callMain','FS']"
  # The game reads its artwork from the current directory, the file system's root.
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/")

# Debian's emscripten finds its JavaScript optimiser's parser (acorn) only through
# NODE_PATH; set it for the link, whoever runs the build.
set_property(TARGET burgerstand_web PROPERTY RULE_LAUNCH_LINK
  "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")

# The page is our own: emscripten's HTML output step needs a minifier that Debian does
# not package. Beside the game: the page's scripts (its layout, touch, the machine's
# page half that the game calls into, the soft keyboard, loading the game, offline
# play and updates, the page's own keys), the web app manifest and its icons.
set(WEB_PAGE_SOURCES index.html layout.js touch.js machine.js keyboard.js keep.js start.js offline.js
    page-keys.js manifest.webmanifest
    icons/burger-32.png icons/burger-192.png icons/burger-512.png icons/burger-maskable-512.png)
foreach(file IN LISTS WEB_PAGE_SOURCES)
  configure_file(${CMAKE_SOURCE_DIR}/web/${file} ${BURGERSTAND_WEB_PAGE_DIR}/${file} COPYONLY)
endforeach()

# The players' guide (docs/guide.md), linked under the picture, as a page of its own.
# Debian's Python, whose markdown module the package python3-markdown is (a Python of
# another's on the PATH has not got it).
find_program(DEBIAN_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
  REQUIRED)
add_custom_command(
  OUTPUT ${BURGERSTAND_WEB_PAGE_DIR}/guide.html
  COMMAND ${DEBIAN_PYTHON3} ${CMAKE_SOURCE_DIR}/web/make-guide ${CMAKE_SOURCE_DIR}/docs/guide.md
          ${BURGERSTAND_WEB_PAGE_DIR}/guide.html
  DEPENDS ${CMAKE_SOURCE_DIR}/docs/guide.md ${CMAKE_SOURCE_DIR}/web/make-guide
  COMMENT "Writing the page's copy of the players' guide"
  VERBATIM)

# The service worker that keeps all of it for playing offline, named for this build's
# files: written again whenever the game or one of the page's files changes.
set(WEB_OFFLINE_FILES ${WEB_PAGE_SOURCES} guide.html burgerstand.js burgerstand.wasm
    burgerstand.data)
list(TRANSFORM WEB_PAGE_SOURCES PREPEND ${BURGERSTAND_WEB_PAGE_DIR}/ OUTPUT_VARIABLE WEB_PAGE_COPIES)
list(APPEND WEB_PAGE_COPIES ${BURGERSTAND_WEB_PAGE_DIR}/guide.html)
add_custom_command(
  OUTPUT ${BURGERSTAND_WEB_PAGE_DIR}/service-worker.js
  COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${CMAKE_SOURCE_DIR}/web/service-worker.js
          -DPAGE_DIR=${BURGERSTAND_WEB_PAGE_DIR} "-DFILES=${WEB_OFFLINE_FILES}"
          -P ${CMAKE_SOURCE_DIR}/cmake/web-service-worker.cmake
  DEPENDS burgerstand_web ${WEB_PAGE_COPIES} ${CMAKE_SOURCE_DIR}/web/service-worker.js
          ${CMAKE_SOURCE_DIR}/cmake/web-service-worker.cmake
  COMMENT "Writing the page's service worker"
  VERBATIM)
add_custom_target(burgerstand_web_offline ALL DEPENDS ${BURGERSTAND_WEB_PAGE_DIR}/service-worker.js)
