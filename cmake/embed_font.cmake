# Writes the game's font file as a C++ array, so the program carries its own copy of
# it: the stop message is drawn with it when the font file beside the game cannot be
# read. Run by the build whenever the font file changes:
#
#   cmake -DINPUT=assets/system1.fnt -DOUTPUT=built_in_font.cpp -P cmake/embed_font.cmake

file(SIZE "${INPUT}" size)
if(NOT size EQUAL 8960)
  message(FATAL_ERROR "${INPUT} holds ${size} bytes, not the 8960 of a font")
endif()
file(READ "${INPUT}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
# 35 bytes, one glyph, a line
string(REPEAT "0x..," 35 glyph)
string(REGEX REPLACE "(${glyph})" "\\1\n    " bytes "${bytes}")
file(WRITE "${OUTPUT}.new"
"// Made by the build from ${INPUT} (cmake/embed_font.cmake): do not edit.\n"
"#include \"toolkit/font_text.h\"\n\n"
"const BitmapFont& BuiltInFont() {\n"
"  static const BitmapFont font = {\n    ${bytes}\n  };\n"
"  return font;\n"
"}\n")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
