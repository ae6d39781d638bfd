#pragma once

// Standard output as the programs write it, on every system: a reader that went away
// (a closed pipe) makes a write fail, reported like any failed write, instead of a
// signal that ends the program without a word; and lines end in "\n" alone, so the
// harness's output is the same bytes everywhere. One implementation for POSIX
// systems, one for Windows.
namespace os {

void PrepareStandardStreams();

}  // namespace os
