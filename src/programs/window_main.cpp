#include <cstdio>
#include <string>

#include "backends/sdl/sdl_backend.h"
#include "desktop/desktop_command_line.h"

// The desktop program: the game in a window.
//
//   burgerstand [--record FILE | --continue FILE]
//   burgerstand --help | --version
int main(int argc, char** argv) {
  DesktopCommandLine command;
  if (const auto status = command.Read(argc, argv)) return *status;
  SdlBackend window;
  if (const Status opened = window.Open(); !opened) {
    std::fprintf(stderr, "burgerstand: %s\n", opened.Why().c_str());
    return 1;
  }
  return command.RunGame(window);
}
