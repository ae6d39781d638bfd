#include "core/entry.h"
#include "toolkit/platform/web/web_backend.h"

// The page's program: the game on the page's canvas. Every wait of the game hands the
// browser its turn, so main runs for as long as the game does.
int main() {
  WebBackend page("#screen");
  const int status = RunGameOn(page);
  WebBackend::ReportEnd(status);
  return status;
}
