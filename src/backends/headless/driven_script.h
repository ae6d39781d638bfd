#pragma once

#include <functional>
#include <istream>
#include <streambuf>
#include <string>

// A replay script written on demand by a program playing in the same process: the
// machine asks for the next line only when the game's time reaches it, so the
// player can look at the game state (the `game` global, the hotspots, the screen)
// and choose what to do next. An empty answer ends the script.
class DrivenScript : public std::streambuf {
 public:
  using NextLines = std::function<std::string()>;
  explicit DrivenScript(NextLines next) : next_(std::move(next)) {}

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    buffer_ = next_();
    if (buffer_.empty()) return traits_type::eof();
    if (buffer_.back() != '\n') buffer_ += '\n';
    setg(buffer_.data(), buffer_.data(), buffer_.data() + buffer_.size());
    return traits_type::to_int_type(*gptr());
  }

 private:
  NextLines next_;
  std::string buffer_;
};
