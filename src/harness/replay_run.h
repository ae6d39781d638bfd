#pragma once

#include <filesystem>
#include <istream>
#include <ostream>
#include <string>

#include "recording/recording_machine.h"

// Runs the whole game on the headless machine from a replay script, prints the end
// line ("end: script", "end: exit" or "end: error MESSAGE") on `out` and returns the
// exit status: 0, 0, 1, or 2 for a script line that cannot be read (reported on
// `err`). After a stop the game shows its stop message and waits for a key as it
// does for a player, so the script runs on until a key or its end. The game's files are read from
// the current directory; relative `shot` and `state` paths from `outputDir` when it is given. A
// write to `out` that fails (the end line included) also returns 2, with a message on `err`.
// With `record`, the run is recorded to it as the game's programs record a game
// (docs/recordings.md), and finished before the end line; a recording it cannot write
// (RecordingNotWritten) stops the run as any failed write does: 2, the message on
// `err`, no end line.
int RunReplay(std::istream& script, std::ostream& out, std::ostream& err,
              const std::filesystem::path& outputDir = {}, recording::LineSink* record = nullptr);

// Prints the end line "end: END" on `out` and returns `status`, or 2 with a message
// on `err` when the line cannot be written: a run never reports success for output it
// could not write.
int WriteEndLine(const std::string& end, int status, std::ostream& out, std::ostream& err);
