/*
 * Opens in binary mode, so that "\n" is not written as "\r\n".
 */
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "system/file_writing.h"

namespace os {

Result<std::FILE*> OpenToWrite(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return Failure{std::strerror(errno)};
  return file;
}

}  // namespace os
