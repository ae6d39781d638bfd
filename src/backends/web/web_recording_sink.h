#pragma once

#include <string>
#include <string_view>

#include "recording/recording_machine.h"

// The page's recording: every line kept in the page's memory
// (Module.burgerStandRecording, a list of texts), where the page's "Save recording"
// link finds it. Lines are gathered here and handed over some thousands of bytes at
// a time, so that a game that records a few lines each frame costs the page one
// string now and then; the link has the rest handed over before it reads, and the
// page that keeps the game (web/keep.js) once a second and when it is hidden
// (burgerstand_hand_over_recording).
class WebRecordingSink : public recording::LineSink {
 public:
  // A new recording starts the page's afresh; one that goes on after the game the
  // page kept adds to the kept lines (the page put them in its recording first).
  enum class Starts { kNew, kAfterKept };
  explicit WebRecordingSink(Starts starts = Starts::kNew);
  ~WebRecordingSink() override;
  WebRecordingSink(const WebRecordingSink&) = delete;
  WebRecordingSink& operator=(const WebRecordingSink&) = delete;

  void WriteLine(std::string_view line) override;
  // Hands every line gathered so far to the page.
  void HandOver();

 private:
  std::string gathered_;
};
