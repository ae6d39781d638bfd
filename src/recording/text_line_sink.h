#pragma once

#include <string>
#include <string_view>

#include "recording/recording_machine.h"

// A recording kept in memory as its text, each line with its end of line: what a
// recording file would hold. For a program that plays a game and reads its recording
// at once.
namespace recording {

class TextLineSink : public LineSink {
 public:
  void WriteLine(std::string_view line) override {
    text.append(line);
    text += '\n';
  }
  std::string text;
};

}  // namespace recording
