#pragma once

#include <string>

namespace os {

// What a name in a folder is, as far as the game cares.
enum class FileKind { kRegular, kDirectory, kFifo, kDevice, kSocket, kOther };

// "it is a directory, not a file": why a file of that kind is refused.
std::string NotAFile(FileKind kind);

}  // namespace os
