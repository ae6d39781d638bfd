#include <cstdio>
#include <string>

#include "core/program.h"
#include "toolkit/platform/backend.h"
#include "toolkit/platform/fatal_error.h"
#include "toolkit/platform/web/web_backend.h"

// The page's program: the game on the page's canvas. Every wait of the game hands the
// browser its turn, so main runs for as long as the game does.
int main() {
  WebBackend backend("#screen");
  platform::SetBackend(&backend);
  int status = 0;
  try {
    RunGame();
  } catch (const ProgramExit&) {
    status = 0;
  } catch (const FatalError& e) {
    std::fprintf(stderr, "burgerstand: %s\n", e.report().c_str());
    try {
      ShowStopMessage(e.what());
    } catch (const ProgramExit&) {
    }
    status = 1;
  }
  WebBackend::ReportEnd(status);
  return status;
}
