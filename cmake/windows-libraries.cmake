# nlohmann-json for the Windows build: a library of headers only, taken from the build
# machine's headers through a folder that holds it alone, so none of the machine's
# other headers reaches the Windows build.
find_path(WINDOWS_JSON_HEADERS nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH
  REQUIRED)
set(WINDOWS_JSON_INCLUDE_ROOT ${CMAKE_BINARY_DIR}/json-include)
file(MAKE_DIRECTORY ${WINDOWS_JSON_INCLUDE_ROOT})
file(CREATE_LINK ${WINDOWS_JSON_HEADERS}/nlohmann ${WINDOWS_JSON_INCLUDE_ROOT}/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${WINDOWS_JSON_INCLUDE_ROOT})
