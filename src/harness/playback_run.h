#pragma once

#include <filesystem>
#include <istream>
#include <ostream>
#include <string>

#include "recording/recording_format.h"

// Plays a recorded game on the headless machine and prints the end line, as
// docs/recordings.md says: "end: exit" or "end: error MESSAGE" when the game ends
// where and as the recording did, in the recorded state; "end: error recording
// diverges: ..." (status 1) when it does not; "end: script" when a recording cut
// short ran out. `script`, when not null, runs where the recording stops: at the
// game's end its commands show the end, after a cut it plays on. The recording is
// read as the game goes, from `reader` (its first line read): a line that cannot be
// read, or a state that is not JSON, ends the run when the game comes to it, with a
// message on `err` that names `name` and the line. Returns the exit status; 2 for
// such a line, a script line that cannot be read or a write that failed (reported on
// `err`, with no end line).
int RunPlayback(recording::RecordingReader& reader, const std::string& name, std::istream* script,
                std::ostream& out, std::ostream& err, const std::filesystem::path& outputDir = {});
