/*
 * Turns numbers, strings and nested values into JSON text by appending to a string the caller
 * owns. The free functions format single values, and Writer puts commas around them with two flags
 * instead of a stack of open brackets. It checks neither nesting nor key order, so its callers
 * must keep both right.
 */
#include "recorded_game/json_line.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace json_line {

void AppendInteger(std::string& out, std::int64_t value) {
  char text[24];
  // The longest 64-bit value takes 20 characters with its sign, so the conversion cannot run out
  // of room.
  const auto result = std::to_chars(text, text + sizeof text, value);
  out.append(text, result.ptr);
}

void AppendDouble(std::string& out, double value) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  // The library's own conversion, the one its dump() writes with.
  char text[64];
  char* end = nlohmann::detail::to_chars(text, text + sizeof text, value);
  out.append(text, end);
}

void AppendString(std::string& out, std::string_view utf8) {
  out += '"';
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
}

std::string Integer(std::int64_t value) {
  std::string out;
  AppendInteger(out, value);
  return out;
}

std::string Double(double value) {
  std::string out;
  AppendDouble(out, value);
  return out;
}

std::string Bool(bool value) {
  return value ? "true" : "false";
}

std::string String(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size() + 2);
  AppendString(out, utf8);
  return out;
}

void Writer::Next() {
  // In {"a":1,"b":2} the first key follows a bracket and each value follows its key, so only "b"
  // gets a comma.
  if (!first_ && !afterKey_) out_ += ',';
  first_ = false;
  afterKey_ = false;
}

void Writer::Key(std::string_view key) {
  Next();
  out_ += '"';
  out_ += key;
  out_ += "\":";
  afterKey_ = true;
}

void Writer::Open(char bracket) {
  // Runs before the flag is set again below, so the comma belongs to the surrounding object or
  // array.
  Next();
  out_ += bracket;
  first_ = true;
}

void Writer::Close(char bracket) {
  out_ += bracket;
  first_ = false;  // the object or array just closed is a value of the one around it
}

}  // namespace json_line
