#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Reading a file that must be a regular file, on the operating system's own terms:
// a directory, a pipe or a device is refused when it is opened, never waited on.
// One implementation for POSIX systems, one for Windows.
namespace platform {

// Reads up to `limit` bytes from the start of the file `name`. False, with the
// reason in `why` ("it is a directory, not a file", the system's own text), when the
// file is missing, cannot be read or is not a regular file.
bool ReadRegularFile(const std::string& name, std::size_t limit, std::vector<std::uint8_t>& bytes,
                     std::string& why);

}  // namespace platform
