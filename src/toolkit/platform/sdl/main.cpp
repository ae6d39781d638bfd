/*
 * Opens the window, runs the game on it and returns 0 for a deliberate exit or 1 when the window
 * or the game failed.
 */
#include <cstdio>
#include <string>

#include "core/program.h"
#include "toolkit/platform/backend.h"
#include "toolkit/platform/fatal_error.h"
#include "toolkit/platform/sdl/sdl_backend.h"

int main() {
  SdlBackend backend;
  std::string error;
  if (!backend.Open(error)) {
    std::fprintf(stderr, "burgerstand: %s\n", error.c_str());
    return 1;
  }
  platform::SetBackend(&backend);
  try {
    RunGame();
  } catch (const ProgramExit&) {
    return 0;
  } catch (const FatalError& e) {
    std::fprintf(stderr, "burgerstand: %s\n", e.report().c_str());
    // Closing the window during the message throws ProgramExit again; it is swallowed so that the
    // status stays 1.
    try {
      ShowStopMessage(e.what());
    } catch (const ProgramExit&) {
    }
    return 1;
  }
}
