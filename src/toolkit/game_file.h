#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The game's files (the font and the pictures) are read from the current directory
// by bare name.

// Reads up to `limit` bytes from the start of the file. A file that is missing, that
// cannot be read, or that is not a regular file (a directory, a FIFO, a device) stops
// the program with "File not found"; the error's detail names the file and the
// absolute folder it was looked for in. Never waits for a writer or a device.
std::vector<std::uint8_t> ReadGameFile(const std::string& name, std::size_t limit);

// "NAME in FOLDER", the folder being the absolute current directory.
std::string WhereGameFileIs(const std::string& name);
