#pragma once

#include <filesystem>
#include <istream>
#include <ostream>
#include <string>

#include "recording/recording_format.h"

// Reads a recording and checks its state line: false with a message that names the
// line when it is not one this harness can play.
bool LoadRecording(std::istream& in, recording::Recording& recording, std::string& error);

// Plays a recorded game on the headless machine and prints the end line, as
// docs/recordings.md says: "end: exit" or "end: error MESSAGE" when the game ends
// where and as the recording did, in the recorded state; "end: error recording
// diverges: ..." (status 1) when it does not; "end: script" when a recording cut
// short ran out. `script`, when not null, runs where the recording stops: at the
// game's end its commands show the end, after a cut it plays on. Returns the exit
// status; 2 for a script line that cannot be read or a write that failed (reported
// on `err`).
int RunPlayback(const recording::Recording& recording, std::istream* script, std::ostream& out,
                std::ostream& err, const std::filesystem::path& outputDir = {});
