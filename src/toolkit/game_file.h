#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The game's files (the font and the pictures) are read by bare name from the game's
// folder: the current directory, unless SetGameFolder names another.

// Reads up to `limit` bytes from the start of the file. A file that is missing, that
// cannot be read, or that is not a regular file (a directory, a FIFO, a device) stops
// the program with "File not found"; the error's detail names the file and the
// absolute folder it was looked for in. Never waits for a writer or a device.
// A file read before and unchanged since (the same stamp: game_file_cache.h) gives
// the bytes read then.
std::vector<std::uint8_t> ReadGameFile(const std::string& name, std::size_t limit);

// "NAME in FOLDER", the folder being the absolute game's folder.
std::string WhereGameFileIs(const std::string& name);

// Reads the game's files from `folder` from now on (empty: the current directory
// again). For a program that keeps its own current directory: the fuzz targets.
void SetGameFolder(std::filesystem::path folder);
