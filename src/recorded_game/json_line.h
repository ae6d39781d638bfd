#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One JSON value written as text, in the very form nlohmann::json's dump() gives the
// same value: objects with their keys in byte order, no spaces, numbers and strings
// written as it writes them. Built field by field without a tree of values, for the
// game's state, which the harness writes at every `state` command.
namespace json_line {

// A number as dump() writes it: a whole number in decimal, a double in its shortest
// form that reads back the same (with ".0" when it has no fraction), null when it is
// not finite.
std::string Integer(std::int64_t value);
std::string Double(double value);
std::string Bool(bool value);
// A string, quoted and escaped as dump() escapes valid UTF-8.
std::string String(std::string_view utf8);

// An object's members, in any order: written with their keys in byte order.
class Object {
 public:
  Object& Add(std::string_view key, std::string value);
  std::string Text();

 private:
  std::vector<std::pair<std::string_view, std::string>> members_;
};

// An array's elements in their order.
class Array {
 public:
  Array& Add(std::string value);
  std::string Text();

 private:
  std::string text_ = "[";
  bool empty_ = true;
};

}  // namespace json_line
