# Writes the window's icon, 64 x 64 pixels of red, green, blue and alpha bytes
# (packaging/make-icons draws it with the desktop icons), as a C++ array, so that the
# program carries it wherever it is installed. Run by the build when the icon changes:
#
#   cmake -DINPUT=packaging/icons/window-icon-64.rgba -DOUTPUT=window_icon_pixels.cpp -P cmake/embed_window_icon.cmake

file(SIZE "${INPUT}" size)
if(NOT size EQUAL 16384)
  message(FATAL_ERROR "${INPUT} holds ${size} bytes, not the 16384 of a 64 x 64 icon")
endif()
file(READ "${INPUT}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
# 4 pixels a line
string(REPEAT "0x..," 16 line)
string(REGEX REPLACE "(${line})" "\\1\n    " bytes "${bytes}")
file(WRITE "${OUTPUT}.new"
"// Made by the build from ${INPUT} (cmake/embed_window_icon.cmake): do not edit.\n"
"#include <cstdint>\n\n"
"extern const std::uint8_t kWindowIconPixels[64 * 64 * 4];\n"
"const std::uint8_t kWindowIconPixels[64 * 64 * 4] = {\n    ${bytes}\n};\n")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
