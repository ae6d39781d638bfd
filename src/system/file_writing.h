#pragma once

#include <cstdio>
#include <functional>
#include <string>

#include "platform/result.h"

// Creating the files a program is told to write on its command line or in a script,
// so that none waits for ever: a FIFO (named pipe) with nobody at its other end
// would hold a plain open() until someone came. One implementation for POSIX
// systems, one for Windows.
namespace os {

// Creates or empties `path` for writing. A FIFO is written only when a reader holds
// it open. The system's error text when it cannot be opened.
Result<std::FILE*> OpenToWrite(const std::string& path);

// Writes `path` whole with `write` (false when it failed), through OpenToWrite.
// Refused with the reason when the file cannot be opened, written or closed; a
// regular file that could not be written whole is then removed, so no part of one is
// left behind.
Status WriteWholeFile(const std::string& path, const std::function<bool(std::FILE*)>& write);

}  // namespace os
