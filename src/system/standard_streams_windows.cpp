#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "system/standard_streams.h"

namespace os {

namespace {

// A window program started from Explorer has no standard streams at all.
void WriteBinary(std::FILE* stream) {
  const int fd = _fileno(stream);
  if (fd >= 0) _setmode(fd, _O_BINARY);
}

}  // namespace

// A write to a closed pipe already fails here; only the line ends need setting.
void PrepareStandardStreams() {
  WriteBinary(stdout);
  WriteBinary(stderr);
}

}  // namespace os
