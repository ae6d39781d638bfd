#include <emscripten.h>

#include <cstring>
#include <fstream>
#include <string>

#include "backends/web/web_backend.h"
#include "backends/web/web_recording_sink.h"
#include "recorded_game/continued_game.h"
#include "recorded_game/recorded_game.h"

namespace {

// clang-format off
EM_JS(void, web_report_not_continued, (const char* why), {
  window.dispatchEvent(new CustomEvent("burgerstand-not-continued",
                                       {detail: {why: UTF8ToString(why)}}));
});
// clang-format on

// Brings back the game the page kept (web/keep.js wrote it to `path`); false, with the
// page told why, when it cannot be brought back.
bool ContinueKeptGame(WebBackend& page, const char* path, WebRecordingSink& recording,
                      int& status) {
  std::ifstream kept(path, std::ios::binary);
  recording::RecordingReader reader(kept);
  if (const Status started = reader.Start(); !started) {
    web_report_not_continued(started.Why().c_str());
    return false;
  }
  const Continued continued = RunContinuedGame(page, reader, recording);
  switch (continued.outcome) {
    case Continued::Outcome::kPlayed:
      status = continued.status;
      return true;
    case Continued::Outcome::kOver:
      web_report_not_continued("that game is over");
      return false;
    case Continued::Outcome::kDiverges:
      web_report_not_continued(("it does not play back: " + continued.why).c_str());
      return false;
    case Continued::Outcome::kUnreadable:
      web_report_not_continued(continued.why.c_str());
      return false;
  }
  return false;
}

}  // namespace

// The page's program: the game on the page's canvas, recorded in the page's memory for
// its "Save recording" link and kept by the page (web/keep.js). Started with
// `--continue FILE`, it brings back the game the page kept, recording on after it;
// when that game cannot be brought back, a new one starts. Every wait of the game
// hands the browser its turn, so main runs for as long as the game does.
int main(int argc, char** argv) {
  WebBackend page("#screen");
  int status = 0;
  bool continued = false;
  if (argc == 3 && std::strcmp(argv[1], "--continue") == 0) {
    WebRecordingSink recording(WebRecordingSink::Starts::kAfterKept);
    continued = ContinueKeptGame(page, argv[2], recording, status);
    recording.HandOver();
  }
  if (!continued) {
    WebRecordingSink recording;
    status = RunRecordedGame(page, recording);
    recording.HandOver();
  }
  WebBackend::ReportEnd(status);
  return status;
}
