/*
 * Tests a file for reading by opening it and closing it again, and passes on the C library's error
 * text when a call fails.
 */
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/file_open.h"

namespace platform {

bool CheckReadable(const std::string& path, std::string& why) {
  std::error_code failed;
  // Asked before fopen, which on Windows refuses a directory with a mere permission error.
  if (std::filesystem::is_directory(path, failed)) return why = "it is a directory", false;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return why = std::strerror(errno), false;
  std::fclose(file);
  return true;
}

std::FILE* OpenToWrite(const std::string& path, std::string& why) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) why = std::strerror(errno);
  return file;
}

bool StandardInputReadable(std::string& why) {
  struct _stat info {};
  if (_fstat(_fileno(stdin), &info) != 0) return why = std::strerror(errno), false;
  return true;
}

}  // namespace platform
