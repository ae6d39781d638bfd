#include "harness/state_difference.h"

#include <nlohmann/json.hpp>

namespace {

using nlohmann::ordered_json;

// A field's name as the end line shows it: one line of text whatever the recording's
// JSON holds.
std::string Shown(std::string name) {
  for (char& ch : name) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7F) ch = '?';
  }
  return name;
}

std::optional<std::string> Difference(const ordered_json& expected, const ordered_json& actual,
                                      const std::string& path) {
  if (expected.is_object() && actual.is_object()) {
    for (const auto& [key, value] : expected.items()) {
      const std::string field = path.empty() ? Shown(key) : path + "." + Shown(key);
      const auto other = actual.find(key);
      if (other == actual.end()) return field;
      if (auto d = Difference(value, *other, field)) return d;
    }
    for (const auto& [key, value] : actual.items()) {
      if (!expected.contains(key)) return path.empty() ? Shown(key) : path + "." + Shown(key);
    }
    return std::nullopt;
  }
  if (expected.is_array() && actual.is_array()) {
    for (std::size_t i = 0; i < expected.size() && i < actual.size(); ++i) {
      if (auto d = Difference(expected[i], actual[i], path + "[" + std::to_string(i) + "]")) {
        return d;
      }
    }
    if (expected.size() != actual.size()) {
      return path + "[" + std::to_string(std::min(expected.size(), actual.size())) + "]";
    }
    return std::nullopt;
  }
  // The state's single-precision values may be written as any decimal that reads
  // back as the same value: they agree when they are the same single-precision value.
  if (expected.is_number_float() || actual.is_number_float()) {
    if (expected.is_number() && actual.is_number() &&
        static_cast<float>(expected.get<double>()) == static_cast<float>(actual.get<double>())) {
      return std::nullopt;
    }
  }
  if (expected != actual) return path.empty() ? std::string("the state") : path;
  return std::nullopt;
}

}  // namespace

Result<std::optional<std::string>> FirstStateDifference(std::string_view expected,
                                                        std::string_view actual) {
  const ordered_json want = ordered_json::parse(expected, nullptr, false);
  if (want.is_discarded()) return Failure{"the state is not JSON"};
  const ordered_json have = ordered_json::parse(actual, nullptr, false);
  return Difference(want, have, "");
}
