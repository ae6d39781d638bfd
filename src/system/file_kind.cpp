/*
 * Gives the reason a file of some kind is refused; kinds without a sentence of their own, kRegular
 * included, fall out to the general one.
 */
#include "system/file_kind.h"

namespace os {

std::string NotAFile(FileKind kind) {
  switch (kind) {
    case FileKind::kRegular:
      break;
    case FileKind::kDirectory:
      return "it is a directory, not a file";
    case FileKind::kFifo:
      return "it is a FIFO, not a file";
    case FileKind::kDevice:
      return "it is a device, not a file";
    case FileKind::kSocket:
      return "it is a socket, not a file";
    case FileKind::kOther:
      break;
  }
  return "it is not a regular file";
}

}  // namespace os
