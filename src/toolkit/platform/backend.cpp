/*
 * Holds the one pointer, not owned, through which callers reach the machine; while it is null,
 * asking for the backend throws.
 */
#include "toolkit/platform/backend.h"

#include "toolkit/platform/fatal_error.h"

namespace platform {
namespace {
Backend* current = nullptr;
}

void SetBackend(Backend* backend) {
  current = backend;
}

Backend& CurrentBackend() {
  if (current == nullptr) throw FatalError("No display backend");
  return *current;
}

}  // namespace platform
