#include "backends/web/web_backend.h"
#include "backends/web/web_recording_sink.h"
#include "recorded_game/recorded_game.h"

// The page's program: the game on the page's canvas, recorded in the page's memory for
// its "Save recording" link. Every wait of the game hands the browser its turn, so
// main runs for as long as the game does.
int main() {
  WebBackend page("#screen");
  WebRecordingSink recording;
  const int status = RunRecordedGame(page, recording);
  recording.HandOver();
  WebBackend::ReportEnd(status);
  return status;
}
