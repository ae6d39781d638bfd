#pragma once

#include <stdexcept>
#include <string>
#include <utility>

// A fault the game cannot handle ("File not found", "Illegal function call",
// "Subscript out of range"). Thrown where the fault is found and caught once in
// the entry point, which shows the message and stops the program. The message is
// what the player reads on the screen; the detail, when there is one, says more for
// standard error (which file, in which folder).
class FatalError : public std::runtime_error {
 public:
  explicit FatalError(const std::string& message, std::string detail = {})
      : std::runtime_error(message), detail_(std::move(detail)) {}

  const std::string& detail() const { return detail_; }
  // The line for standard error: the message, then the detail.
  std::string report() const { return detail_.empty() ? what() : what() + (": " + detail_); }

 private:
  std::string detail_;
};

// The program ends on purpose: Esc, QUIT, a closed window, or the end of a replay
// script. Caught in the entry point like FatalError, but it is not an error.
struct ProgramExit : std::exception {
  const char* what() const noexcept override { return "the game ended"; }
};
