#pragma once

#include <cstdint>
#include <string>
#include <string_view>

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

// The same values appended to `out`.
void AppendInteger(std::string& out, std::int64_t value);
void AppendDouble(std::string& out, double value);
void AppendString(std::string& out, std::string_view utf8);

// A value written straight into one string, members and elements in the order they
// come, with the commas between them: whoever writes an object writes its keys in
// byte order.
class Writer {
 public:
  explicit Writer(std::string& out) : out_(out) {}
  void BeginObject() { Open('{'); }
  void EndObject() { Close('}'); }
  void BeginArray() { Open('['); }
  void EndArray() { Close(']'); }
  // The next member's key: the game's own names, nothing to escape.
  void Key(std::string_view key);
  void Integer(std::int64_t value) {
    Next();
    AppendInteger(out_, value);
  }
  void Double(double value) {
    Next();
    AppendDouble(out_, value);
  }
  void Bool(bool value) {
    Next();
    out_ += value ? "true" : "false";
  }
  void String(std::string_view utf8) {
    Next();
    AppendString(out_, utf8);
  }
  // A value already written as JSON text.
  void Raw(std::string_view json) {
    Next();
    out_ += json;
  }

 private:
  void Next();
  void Open(char bracket);
  void Close(char bracket);

  std::string& out_;
  bool first_ = true;      // nothing written yet in the innermost object or array
  bool afterKey_ = false;  // a key was written: its value needs no comma
};

}  // namespace json_line
