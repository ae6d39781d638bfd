#include <csignal>

#include "system/standard_streams.h"

namespace os {

void PrepareStandardStreams() {
  std::signal(SIGPIPE, SIG_IGN);
  // A write past the file-size limit (ulimit -f) then fails with EFBIG, told and
  // ended as a full disk is, instead of a signal that kills the program silently.
  std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace os
