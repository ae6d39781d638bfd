#include "backends/windows/program_folder.h"

#include <windows.h>

#include <string>

std::filesystem::path ProgramFolder() {
  // The path may be longer than MAX_PATH: the buffer grows until it holds it.
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return std::filesystem::path(path).parent_path();
    }
    if (path.size() >= 32768) return {};
    path.resize(path.size() * 2);
  }
}
