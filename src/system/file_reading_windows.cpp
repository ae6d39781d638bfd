/*
 * Opens, stamps and reads files through the Win32 API. Open sorts a path into directory, regular
 * file, pipe or device and stamps only the regular file; ReadUpTo then reads from the handle,
 * which the object owns until its destructor. StampRegularFile builds its stamp from a path alone,
 * through the same StampOf, so both kinds of stamp are filled alike.
 */
#include <sys/stat.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "system/file_reading.h"

namespace os {
namespace {

std::string SystemText(DWORD code) {
  return std::system_category().message(static_cast<int>(code));
}

// FILETIME counts 100 ns.
std::int64_t Nanoseconds(const FILETIME& t) {
  return static_cast<std::int64_t>((std::uint64_t{t.dwHighDateTime} << 32) | t.dwLowDateTime) * 100;
}

FileStamp StampOf(DWORD sizeHigh, DWORD sizeLow, const FILETIME& written, const FILETIME& made) {
  FileStamp stamp;
  // The halves join into 64 bits: high 1 and low 5 give 4294967301. Widening comes first, as a
  // 32-bit value cannot be shifted by 32.
  stamp.size = (std::uint64_t{sizeHigh} << 32) | sizeLow;
  stamp.written = Nanoseconds(written);
  // The creation time fills this field.
  stamp.changed = Nanoseconds(made);
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  stamp.settled = Nanoseconds(now) - stamp.written >= std::int64_t{kSettledSeconds} * 1000000000;
  return stamp;
}

// An open file's stamp; the zero stamp, never settled, when the system cannot tell it.
FileStamp StampOfOpen(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(handle, &info)) return {};
  return StampOf(info.nFileSizeHigh, info.nFileSizeLow, info.ftLastWriteTime, info.ftCreationTime);
}

}  // namespace

Result<ReadableFile> ReadableFile::Open(const std::string& path) {
  const std::wstring name = std::filesystem::path(path).wstring();
  // A folder opens only when asked for explicitly, so it is named before the open.
  const DWORD attributes = GetFileAttributesW(name.c_str());
  // A failed lookup falls through to CreateFileW, whose error then gives the reason.
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    // A directory holds no handle, so the destructor has nothing to close.
    return ReadableFile(INVALID_HANDLE_VALUE, FileKind::kDirectory);
  }
  // Sharing for reading only: the open fails while another process holds the file open for
  // writing.
  HANDLE handle = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return Failure{SystemText(GetLastError())};
  // What is opened is asked what it is: a pipe or a device (CON, NUL) is no file.
  const DWORD type = GetFileType(handle);
  const FileKind kind = type == FILE_TYPE_DISK   ? FileKind::kRegular
                        : type == FILE_TYPE_PIPE ? FileKind::kFifo
                                                 : FileKind::kDevice;
  return ReadableFile(handle, kind, kind == FileKind::kRegular ? StampOfOpen(handle) : FileStamp{});
}

std::optional<FileStamp> StampRegularFile(const std::string& path) {
  const std::wstring name = std::filesystem::path(path).wstring();
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(name.c_str(), GetFileExInfoStandard, &data) ||
      (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return std::nullopt;
  }
  return StampOf(data.nFileSizeHigh, data.nFileSizeLow, data.ftLastWriteTime, data.ftCreationTime);
}

ReadableFile::ReadableFile(ReadableFile&& other) noexcept
    : handle_(other.handle_), kind_(other.kind_), stamp_(other.stamp_) {
  // The source gives up the handle; otherwise both destructors would close it.
  other.handle_ = INVALID_HANDLE_VALUE;
}

ReadableFile::~ReadableFile() {
  if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
}

Result<std::vector<std::uint8_t>> ReadableFile::ReadUpTo(std::size_t limit) {
  std::vector<std::uint8_t> bytes(limit, 0);
  std::size_t got = 0;
  while (got < limit) {
    // Chunks of at most 1 MiB keep the count within a DWORD: a limit of 2500000 asks for 1048576,
    // 1048576 and then 402848 bytes if each read is filled.
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(limit - got, 1u << 20));
    DWORD n = 0;
    if (!ReadFile(handle_, bytes.data() + got, want, &n, nullptr)) {
      return Failure{SystemText(GetLastError())};
    }
    // A successful read of no bytes is the end of the file; the buffer is then cut to what came.
    if (n == 0) break;
    got += n;
  }
  bytes.resize(got);
  return bytes;
}

Status StandardInputReadable() {
  struct _stat info {};
  // Asks only for the descriptor's status, so no input is consumed.
  if (_fstat(_fileno(stdin), &info) != 0) return Failure{std::strerror(errno)};
  return {};
}

}  // namespace os
