/*
 * Checks the comparison of two states given as JSON text, which answers with the path of the first
 * field that differs. One loop runs a table of pairs through it, and a separate test gives it text
 * that does not parse.
 */
#include "harness/state_difference.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Case {
  const char* what;
  std::string expected;
  std::string actual;
  std::string field;  // "" when they agree
};

// In these raw strings \n stays a JSON escape, so the last name holds a real line break once
// parsed and is reported with a ? in its place. 0.1 and 0.100000001 agree because both round to
// the same float.
const std::vector<Case> kCases = {
    {"the same", R"({"a":1,"b":[1,2]})", R"({"b":[1,2],"a":1})", ""},
    {"the same single-precision value", R"({"price":0.1})", R"({"price":0.100000001})", ""},
    {"an integer and a float", R"({"n":5})", R"({"n":5.0})", ""},
    {"another single-precision value", R"({"price":0.1})", R"({"price":0.11})", "price"},
    {"the first in the recorded order", R"({"z":1,"a":1})", R"({"z":2,"a":2})", "z"},
    {"in a row of a table", R"({"Ingredient":[{"stock":0},{"stock":2}]})",
     R"({"Ingredient":[{"stock":0},{"stock":1}]})", "Ingredient[1].stock"},
    {"a text", R"({"hotspots":[{"label":"QUIT"}]})", R"({"hotspots":[{"label":"HELP"}]})",
     "hotspots[0].label"},
    {"a row more", R"({"t":[1,2]})", R"({"t":[1,2,3]})", "t[2]"},
    {"a field missing", R"({"a":1,"b":2})", R"({"a":1})", "b"},
    {"a field more", R"({"a":1})", R"({"a":1,"c":3})", "c"},
    {"a number for a text", R"({"a":"1"})", R"({"a":1})", "a"},
    {"a name that is not one line", R"({"x\ny":1})", R"({"x\ny":2})", "x?y"},
};

TEST(StateDifference, NamesTheFirstFieldThatDiffers) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const auto field = FirstStateDifference(c.expected, c.actual);
    // A false result means the comparison failed; agreement is a true result with no value inside,
    // read below as "". A failure here ends the whole test, so later rows do not run.
    ASSERT_TRUE(field) << field.Why();
    EXPECT_EQ(field->value_or(""), c.field);
  }
}

TEST(StateDifference, ARecordedStateThatIsNotJsonIsAnError) {
  // Only the first text is broken, ending after its colon; {} parses.
  const auto field = FirstStateDifference("{\"a\":", "{}");
  EXPECT_FALSE(field);
  EXPECT_EQ(field.Why(), "the state is not JSON");
}

}  // namespace
