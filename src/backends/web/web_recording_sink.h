#pragma once

#include <string>
#include <string_view>

#include "recording/recording_machine.h"

// The page's recording: every line kept in the page's memory
// (Module.burgerStandRecording, a list of texts), where the page's "Save recording"
// link finds it. Lines are gathered here and handed over some thousands of bytes at
// a time, so that a game that records a few lines each frame costs the page one
// string now and then; the link has the rest handed over before it reads
// (burgerstand_hand_over_recording).
class WebRecordingSink : public recording::LineSink {
 public:
  WebRecordingSink();
  ~WebRecordingSink() override;
  WebRecordingSink(const WebRecordingSink&) = delete;
  WebRecordingSink& operator=(const WebRecordingSink&) = delete;

  void WriteLine(std::string_view line) override;
  // Hands every line gathered so far to the page.
  void HandOver();

 private:
  std::string gathered_;
};
