#pragma once

#include <stdexcept>
#include <string>

// A fault the game cannot handle ("File not found", "Illegal function call",
// "Subscript out of range"). Thrown where the fault is found and caught once in
// the entry point, which shows the message and stops the program.
class FatalError : public std::runtime_error {
 public:
  explicit FatalError(const std::string& message) : std::runtime_error(message) {}
};

// The program ends on purpose: Esc, QUIT, a closed window, or the end of a replay
// script. Caught in the entry point like FatalError, but it is not an error.
struct ProgramExit {};
