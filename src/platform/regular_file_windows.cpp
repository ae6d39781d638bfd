#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/regular_file.h"

namespace platform {
namespace {

std::string SystemText(DWORD code) {
  return std::system_category().message(static_cast<int>(code));
}

// Closes the handle however the read ends.
struct FileHandle {
  HANDLE handle;
  ~FileHandle() {
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  }
};

}  // namespace

bool ReadRegularFile(const std::string& name, std::size_t limit, std::vector<std::uint8_t>& bytes,
                     std::string& why) {
  const std::wstring path = std::filesystem::path(name).wstring();
  // A folder opens only when asked for explicitly, so it is named before the open.
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    why = "it is a directory, not a file";
    return false;
  }
  const FileHandle file{CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)};
  if (file.handle == INVALID_HANDLE_VALUE) {
    why = SystemText(GetLastError());
    return false;
  }
  // What is opened is checked: a pipe or a device (CON, NUL) is no artwork.
  if (GetFileType(file.handle) != FILE_TYPE_DISK) {
    why = "it is a device, not a file";
    return false;
  }
  bytes.assign(limit, 0);
  std::size_t got = 0;
  while (got < limit) {
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(limit - got, 1u << 20));
    DWORD n = 0;
    if (!ReadFile(file.handle, bytes.data() + got, want, &n, nullptr)) {
      why = SystemText(GetLastError());
      return false;
    }
    if (n == 0) break;
    got += n;
  }
  bytes.resize(got);
  return true;
}

}  // namespace platform
