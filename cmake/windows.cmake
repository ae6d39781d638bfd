# The Windows programs, cross-built with MinGW-w64 (cmake/toolchain-mingw-w64.cmake):
# burgerstand.exe, the game in a window of its own on the Win32 interface, and beside it
# burgerstand-replay.exe, the replay harness. Both carry the game's icon and version.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00
  WINVER=0x0A00)
enable_language(RC)

# The game's icon for Windows, made from the desktop icons' PNGs at build time.
find_program(ICOTOOL icotool REQUIRED)
set(WINDOWS_ICON ${CMAKE_BINARY_DIR}/burgerstand.ico)
set(ICON_SOURCES)
foreach(size 16 24 32 48 64)
  list(APPEND ICON_SOURCES
    ${CMAKE_SOURCE_DIR}/packaging/icons/hicolor/${size}x${size}/apps/com.tovani.BurgerStand.png)
endforeach()
# The largest kept as PNG, as Windows takes it: a bitmap of it would be 270 kB.
set(LARGE_ICON ${CMAKE_SOURCE_DIR}/packaging/icons/hicolor/256x256/apps/com.tovani.BurgerStand.png)
add_custom_command(OUTPUT ${WINDOWS_ICON}
  COMMAND ${ICOTOOL} --create --output=${WINDOWS_ICON} ${ICON_SOURCES} --raw=${LARGE_ICON}
  DEPENDS ${ICON_SOURCES} ${LARGE_ICON}
  COMMENT "Making the Windows icon")

# A program's resources: the icon, the version information and, for the game's window,
# the manifest.
function(burgerstand_windows_resources target description manifest)
  set(WINDOWS_PROGRAM ${target})
  set(WINDOWS_DESCRIPTION ${description})
  set(WINDOWS_MANIFEST_LINE "")
  if(manifest)
    set(WINDOWS_MANIFEST_FILE ${CMAKE_BINARY_DIR}/${target}.manifest)
    configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/burgerstand.manifest
                   ${WINDOWS_MANIFEST_FILE} @ONLY)
    set(WINDOWS_MANIFEST_LINE "1 24 \"${WINDOWS_MANIFEST_FILE}\"")
  endif()
  set(rc ${CMAKE_BINARY_DIR}/${target}.rc)
  configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/burgerstand.rc.in ${rc} @ONLY)
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${WINDOWS_ICON};${WINDOWS_MANIFEST_FILE}")
  target_sources(${target} PRIVATE ${rc} ${WINDOWS_ICON})
endfunction()

# The game on the Windows machine (CMakeLists.txt).

add_executable(burgerstand WIN32 src/programs/windows_main.cpp)
target_link_libraries(burgerstand PRIVATE burgerstand_desktop burgerstand_backends_windows)
burgerstand_windows_resources(burgerstand "Burger Stand" ON)
if(TARGET burgerstand-replay)
  burgerstand_windows_resources(burgerstand-replay "Burger Stand replay harness" OFF)
endif()

# The linker writes no time of linking in the programs' headers (their TimeDateStamp is
# 0), so two builds of the same sources give the same bytes.
foreach(program burgerstand burgerstand-replay)
  if(TARGET ${program})
    target_link_options(${program} PRIVATE LINKER:--no-insert-timestamp)
  endif()
endforeach()

# The artwork beside the game, where it looks for it.
file(GLOB WINDOWS_ASSET_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
add_custom_command(TARGET burgerstand POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E make_directory $<TARGET_FILE_DIR:burgerstand>/assets
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${WINDOWS_ASSET_FILES}
          $<TARGET_FILE_DIR:burgerstand>/assets
  VERBATIM)
