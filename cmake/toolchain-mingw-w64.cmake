# Cross-building the Windows game on Debian with MinGW-w64 (g++-mingw-w64-x86-64-posix:
# the POSIX thread model, which the standard library's threads and clocks need).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${MINGW_TRIPLE}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Everything linked in: the programs need no DLL beyond Windows' own.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
# A release's programs without their symbols: a download a third the size.
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s")
# MinGW's g++ 12 warns of an overlap inside std::string's operator+ that cannot happen
# (GCC bug 105329); warnings are errors, so that one warning is off.
set(CMAKE_CXX_FLAGS_INIT "-Wno-restrict")
