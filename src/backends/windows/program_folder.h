#pragma once

#include <filesystem>

// The folder that holds the running program's .exe, whatever the current folder is
// (a game started from Explorer, a shortcut or a command line elsewhere); empty when
// Windows cannot tell.
std::filesystem::path ProgramFolder();
