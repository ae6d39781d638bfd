#include "recorded_game/json_line.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace json_line {

std::string Integer(std::int64_t value) {
  char text[24];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return {text, result.ptr};
}

std::string Double(double value) {
  if (!std::isfinite(value)) return "null";
  // The library's own conversion, the one its dump() writes with.
  char text[64];
  char* end = nlohmann::detail::to_chars(text, text + sizeof text, value);
  return std::string(text, end);
}

std::string Bool(bool value) {
  return value ? "true" : "false";
}

std::string String(std::string_view utf8) {
  std::string out = "\"";
  out.reserve(utf8.size() + 2);
  for (const char ch : utf8) {
    switch (ch) {
      case '\b':
        out += "\\b";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\r':
        out += "\\r";
        break;
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      default:
        if (static_cast<unsigned char>(ch) <= 0x1F) {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(ch));
          out += escape;
        } else {
          out += ch;
        }
    }
  }
  out += '"';
  return out;
}

Object& Object::Add(std::string_view key, std::string value) {
  members_.emplace_back(key, std::move(value));
  return *this;
}

std::string Object::Text() {
  std::sort(members_.begin(), members_.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  std::size_t size = 2;
  for (const auto& [key, value] : members_) size += key.size() + value.size() + 4;
  std::string out;
  out.reserve(size);
  out += '{';
  for (const auto& [key, value] : members_) {
    if (out.size() > 1) out += ',';
    out += '"';
    out += key;  // the game's own names: nothing to escape
    out += "\":";
    out += value;
  }
  out += '}';
  return out;
}

Array& Array::Add(std::string value) {
  if (!empty_) text_ += ',';
  text_ += value;
  empty_ = false;
  return *this;
}

std::string Array::Text() {
  return text_ + ']';
}

}  // namespace json_line
