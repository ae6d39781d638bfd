#include <cstdio>
#include <string>

#include "core/entry.h"
#include "toolkit/platform/sdl/sdl_backend.h"

// The desktop program: the game in a window.
int main() {
  SdlBackend window;
  std::string error;
  if (!window.Open(error)) {
    std::fprintf(stderr, "burgerstand: %s\n", error.c_str());
    return 1;
  }
  return RunGameOn(window);
}
