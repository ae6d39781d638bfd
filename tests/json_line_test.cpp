#include "recorded_game/json_line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

namespace {

using nlohmann::json;

TEST(JsonLine, NumbersAsTheLibraryWritesThem) {
  const double doubles[] = {0.0,   -0.0,   1.0,      -1.0,  0.1,     3.95,        0.75,
                            1e15,  1e16,   1.5e17,   1e-4,  1e-5,    123.456e-10, 86399.99,
                            2e300, 5e-324, 43200.01, 0.27f, -17.25f, 1.0 / 3.0,   16777216.0f};
  for (const double d : doubles) {
    SCOPED_TRACE(d);
    EXPECT_EQ(json_line::Double(d), json(d).dump());
  }
  EXPECT_EQ(json_line::Double(std::nan("")), "null");
  EXPECT_EQ(json_line::Double(std::numeric_limits<double>::infinity()), "null");
  EXPECT_EQ(json(nullptr).dump(), "null");
  const std::int64_t integers[] = {0,
                                   1,
                                   -1,
                                   32767,
                                   -32768,
                                   std::numeric_limits<std::int64_t>::min(),
                                   std::numeric_limits<std::int64_t>::max()};
  for (const std::int64_t i : integers) EXPECT_EQ(json_line::Integer(i), json(i).dump());
  EXPECT_EQ(json_line::Bool(true), json(true).dump());
  EXPECT_EQ(json_line::Bool(false), json(false).dump());
}

TEST(JsonLine, StringsEscapedAsTheLibraryEscapesThem) {
  const std::string texts[] = {"",
                               "ORDER FOOD",
                               "quote \" and back\\slash",
                               "\b\f\n\r\t",
                               std::string("\x01\x1f\x7f", 3),
                               std::string("nul \0 in it", 11),
                               "caf\xc3\xa9 \xc3\xbf",
                               "/ is not escaped"};
  for (const std::string& t : texts) {
    SCOPED_TRACE(t);
    EXPECT_EQ(json_line::String(t), json(t).dump());
  }
}

TEST(JsonLine, ObjectsInKeyOrderAndArraysInTheirs) {
  json_line::Object inner;
  inner.Add("y", json_line::Integer(2)).Add("label", json_line::String("A")).Add("x", "1");
  json_line::Array list;
  list.Add(inner.Text()).Add(json_line::Array().Text()).Add(json_line::Object().Text());
  json_line::Object outer;
  outer.Add("tones", "3").Add("Ingredient", list.Text()).Add("clock", json_line::Double(0.5));
  outer.Add("bankBalance", "null").Add("clickLatch", "0");

  json expected;
  expected["tones"] = 3;
  expected["Ingredient"] =
      json::array({{{"y", 2}, {"label", "A"}, {"x", 1}}, json::array(), json::object()});
  expected["clock"] = 0.5;
  expected["bankBalance"] = nullptr;
  expected["clickLatch"] = 0;
  EXPECT_EQ(outer.Text(), expected.dump());
}

}  // namespace
