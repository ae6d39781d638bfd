/*
 * Ignores SIGPIPE, so that writing to a closed pipe returns EPIPE.
 */
#include <csignal>

#include "platform/standard_streams.h"

namespace platform {

void PrepareStandardStreams() {
  std::signal(SIGPIPE, SIG_IGN);
}

}  // namespace platform
