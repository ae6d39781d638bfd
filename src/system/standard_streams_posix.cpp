/*
 * Ignores SIGPIPE process-wide, so writing to a closed pipe fails with EPIPE.
 */
#include <csignal>

#include "system/standard_streams.h"

namespace os {

void PrepareStandardStreams() {
  std::signal(SIGPIPE, SIG_IGN);
}

}  // namespace os
