# Writes the bytes of a file as the elements of a C++ array's initialiser, PER_LINE to a
# line, for a source file of the program to include: the program then carries the file
# wherever it is installed. Run by the build whenever the file changes:
#
#   cmake -DINPUT=assets/system1.fnt -DSIZE=8960 -DPER_LINE=35 -DOUTPUT=built_in_font.inc -P cmake/embed_bytes.cmake

file(SIZE "${INPUT}" size)
if(NOT size EQUAL SIZE)
  message(FATAL_ERROR "${INPUT} holds ${size} bytes, not ${SIZE}")
endif()
file(READ "${INPUT}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REPEAT "0x..," ${PER_LINE} line)
string(REGEX REPLACE "(${line})" "\\1\n" bytes "${bytes}")
file(WRITE "${OUTPUT}.new"
  "// Made by the build from ${INPUT} (cmake/embed_bytes.cmake): do not edit.\n${bytes}\n")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
