#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "backends/windows/program_folder.h"
#include "backends/windows/windows_machine.h"
#include "desktop/desktop_command_line.h"

// The Windows program: the game in a window.
//
//   burgerstand.exe [--record FILE | --continue FILE]
//   burgerstand.exe --help | --version
//
// The artwork is read from the assets folder beside the program, wherever it was
// started from; FILE is named from the folder it was started in.
int main(int argc, char** argv) {
  DesktopCommandLine command;
  if (const auto status = command.Read(argc, argv)) return *status;
  const std::filesystem::path artwork = ProgramFolder() / "assets";
  std::error_code noChange;
  std::filesystem::current_path(artwork, noChange);
  if (noChange) {
    // The game then stops with "File not found", naming the folder it looked in.
    std::fprintf(stderr, "burgerstand: cannot change to %s: %s\n", artwork.string().c_str(),
                 noChange.message().c_str());
  }
  WindowsMachine machine;
  if (const Status opened = machine.Open(); !opened) {
    std::fprintf(stderr, "burgerstand: %s\n", opened.Why().c_str());
    return 1;
  }
  return command.RunGame(machine);
}
