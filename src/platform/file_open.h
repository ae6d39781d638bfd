#pragma once

#include <cstdio>
#include <functional>
#include <string>

// Opening the files a program is named on its command line or in a script, so that
// none waits for ever: a FIFO (named pipe) with nobody at its other end would hold
// a plain open() until someone came. One implementation for POSIX systems, one for
// Windows (which has no FIFOs in its folders).

namespace platform {

// Whether `path` can be read as a file: false with the reason when it cannot be
// opened, or is a directory or a FIFO (standard input, `-`, is the way to read a
// pipe).
bool CheckReadable(const std::string& path, std::string& why);

// Whether standard input can be read: false with the reason when it is closed or a
// directory, which would otherwise read as empty.
bool StandardInputReadable(std::string& why);

// Creates or empties `path` for writing. A FIFO is written only when a reader holds
// it open. Null with the reason (the system's error text) when it cannot be opened.
std::FILE* OpenToWrite(const std::string& path, std::string& why);

// Writes `path` whole with `write` (false when it failed), through OpenToWrite. False
// with the reason when the file cannot be opened, written or closed; a regular file
// that could not be written whole is then removed, so no part of one is left behind.
bool WriteWholeFile(const std::string& path, const std::function<bool(std::FILE*)>& write,
                    std::string& why);

}  // namespace platform
