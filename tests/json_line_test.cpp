/*
 * Checks that the text json_line builds by hand is byte for byte what nlohmann::json's dump()
 * gives for the same value. Single numbers, booleans and strings are compared first, each against
 * a library value made from the same input. Then a Writer appends a nested document to a string
 * through a sequence of calls, and the whole string is compared with an equivalent library object.
 */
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
    // The trace names the value, since a failed comparison shows only the two texts.
    SCOPED_TRACE(d);
    EXPECT_EQ(json_line::Double(d), json(d).dump());
  }
  // JSON has no notation for NaN or infinity, so the expected text is null.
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
  // The explicit length 11 keeps the text after the NUL; without it the string would end at "nul
  // ". The non-ASCII bytes must form valid UTF-8, because dump() throws on anything else by
  // default.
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

// Commas between members and elements at every depth, none after a key, and empty
// objects and arrays as the library writes them.
TEST(JsonLine, WriterPutsCommasWhereTheLibraryDoes) {
  std::string text;
  json_line::Writer out(text);
  out.BeginObject();
  out.Key("Ingredient");
  out.BeginArray();
  out.BeginObject();
  out.Key("label");
  out.String("A");
  out.Key("x");
  out.Raw("1");
  out.Key("y");
  out.Integer(2);
  out.EndObject();
  out.BeginArray();
  out.EndArray();
  out.BeginObject();
  out.EndObject();
  out.EndArray();
  out.Key("bankBalance");
  out.Raw("null");
  out.Key("clock");
  out.Double(0.5);
  out.Key("list");
  out.BeginArray();
  out.Integer(1);
  out.Bool(false);
  out.Double(-0.0);
  out.EndArray();
  out.Key("tones");
  out.Integer(3);
  out.EndObject();

  // json keeps object keys sorted by byte, whatever order they are assigned in, so the Writer
  // calls above must give keys in that order: "Ingredient" comes first because capitals sort
  // before lowercase.
  json expected;
  expected["tones"] = 3;
  expected["Ingredient"] =
      json::array({{{"y", 2}, {"label", "A"}, {"x", 1}}, json::array(), json::object()});
  expected["clock"] = 0.5;
  expected["bankBalance"] = nullptr;
  expected["list"] = json::array({1, false, -0.0});
  EXPECT_EQ(text, expected.dump());

  // A value outside any object or array gets no comma or bracket.
  std::string alone;
  json_line::Writer(alone).Integer(7);
  EXPECT_EQ(alone, "7");
}

}  // namespace
