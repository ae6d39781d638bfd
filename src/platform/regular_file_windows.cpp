/*
 * Stamps and reads files through the Windows calls. A look by name takes the attributes without
 * opening anything. A read turns directories away by name, opens the file, checks that the handle
 * is a disk file, and then takes the optional stamp and the bytes from that handle.
 */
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

// FILETIME counts 100 ns.
std::int64_t Nanoseconds(const FILETIME& t) {
  return static_cast<std::int64_t>((std::uint64_t{t.dwHighDateTime} << 32) | t.dwLowDateTime) * 100;
}

// Takes just the values that both a look by name and an open handle supply, so stamps from either
// can be compared. Device and number stay 0.
FileStamp StampOf(DWORD sizeHigh, DWORD sizeLow, const FILETIME& written, const FILETIME& made) {
  FileStamp stamp;
  // The size comes in two halves: high 1 and low 0 make 4294967296 bytes.
  stamp.size = (std::uint64_t{sizeHigh} << 32) | sizeLow;
  stamp.written = Nanoseconds(written);
  stamp.changed = Nanoseconds(made);
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  stamp.settled = Nanoseconds(now) - stamp.written >= std::int64_t{kSettledSeconds} * 1000000000;
  return stamp;
}

}  // namespace

bool StampRegularFile(const std::string& name, FileStamp& stamp) {
  const std::wstring path = std::filesystem::path(name).wstring();
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data) ||
      (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return false;
  }
  stamp = StampOf(data.nFileSizeHigh, data.nFileSizeLow, data.ftLastWriteTime, data.ftCreationTime);
  return true;
}

bool ReadRegularFile(const std::string& name, std::size_t limit, std::vector<std::uint8_t>& bytes,
                     std::string& why, FileStamp* stamp) {
  const std::wstring path = std::filesystem::path(name).wstring();
  // A folder opens only when asked for explicitly, so it is named before the open.
  const DWORD attributes = GetFileAttributesW(path.c_str());
  // When the attributes can't be had, the open below is still tried, so that its error supplies
  // the reason.
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    why = "it is a directory, not a file";
    return false;
  }
  // Sharing only reads means the open fails while another program has the file open for writing,
  // and that nobody can open it for writing until the handle is closed.
  const FileHandle file{CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)};
  if (file.handle == INVALID_HANDLE_VALUE) {
    // The error code is read at once, since a later system call may replace it.
    why = SystemText(GetLastError());
    return false;
  }
  // What is opened is checked: a pipe or a device (CON, NUL) is no artwork.
  if (GetFileType(file.handle) != FILE_TYPE_DISK) {
    why = "it is a device, not a file";
    return false;
  }
  if (stamp != nullptr) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(file.handle, &info)) {
      why = SystemText(GetLastError());
      return false;
    }
    *stamp =
        StampOf(info.nFileSizeHigh, info.nFileSizeLow, info.ftLastWriteTime, info.ftCreationTime);
  }
  bytes.assign(limit, 0);
  std::size_t got = 0;
  while (got < limit) {
    // ReadFile counts in 32 bits, so a large limit is read in pieces of at most 1 MiB: 2.5 MiB
    // takes pieces of 1, 1 and 0.5.
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(limit - got, 1u << 20));
    DWORD n = 0;
    if (!ReadFile(file.handle, bytes.data() + got, want, &n, nullptr)) {
      why = SystemText(GetLastError());
      return false;
    }
    // A read that succeeds with no bytes marks the end of the file.
    if (n == 0) break;
    got += n;
  }
  bytes.resize(got);
  return true;
}

}  // namespace platform
