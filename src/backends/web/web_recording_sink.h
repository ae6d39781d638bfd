#pragma once

#include <string_view>

#include "recording/recording_machine.h"

// The page's recording: every line kept in the page's memory
// (Module.burgerStandRecording), where the page's "Save recording" link finds it.
class WebRecordingSink : public recording::LineSink {
 public:
  void WriteLine(std::string_view line) override;
};
