#include "backends/windows/game_keys.h"

#include <array>
#include <cstdint>

#include "platform/services.h"

namespace {

// A virtual key and what the game reads for it: a plain key code, or 0 and the scan
// code of an extended key.
struct VirtualKey {
  WPARAM code;
  char plain;
  std::uint8_t scan;
};

constexpr std::array<VirtualKey, 16> kVirtualKeys = {{
    {VK_ESCAPE, kKeyEsc, 0},
    {VK_TAB, kKeyTab, 0},
    {VK_BACK, kKeyBackspace, 0},
    {VK_RETURN, kKeyEnter, 0},
    {VK_LEFT, 0, kScanLeft},
    {VK_RIGHT, 0, kScanRight},
    {VK_UP, 0, kScanUp},
    {VK_DOWN, 0, kScanDown},
    {VK_HOME, 0, kScanHome},
    {VK_END, 0, kScanEnd},
    {VK_PRIOR, 0, kScanPageUp},
    {VK_NEXT, 0, kScanPageDown},
    {VK_INSERT, 0, kScanInsert},
    {VK_DELETE, 0, kScanDelete},
    {VK_F11, 0, kScanF11},
    {VK_F12, 0, kScanF12},
}};

}  // namespace

std::string GameKeyOf(WPARAM virtualKey) {
  if (virtualKey >= VK_F1 && virtualKey <= VK_F10) {
    return ExtendedKey(static_cast<std::uint8_t>(kScanF1 + (virtualKey - VK_F1)));
  }
  for (const VirtualKey& key : kVirtualKeys) {
    if (key.code != virtualKey) continue;
    return key.plain != 0 ? std::string(1, key.plain) : ExtendedKey(key.scan);
  }
  return {};
}
