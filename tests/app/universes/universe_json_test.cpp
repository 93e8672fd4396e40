/*
 * Checks both directions of the universe JSON conversion without commands or disk. Texts are built
 * by splicing a program record into a minimal universe, and read_error turns a refusal into a
 * string to compare. Reading is strict about types and required keys, passes over unknown ones,
 * fills in a missing naming and leaves limits to validation; the last test writes a universe and
 * reads it back.
 */
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "app/lib/args.hpp"
#include "app/universes/universe_json.hpp"
#include "tests/engine/universe/small_universe.hpp"

namespace hm::app {
namespace {

namespace json = boost::json;

// Tests alter this record by replacing the first "40" and the first "EAST" they find, so neither
// text may appear earlier, for example inside a coordinate.
const char* kProgram =
    R"({"conference":"EAST","school":"S","nickname":"N","city":"C","state":"ST","lat":35,"lon":-80.5,)"
    R"("prestige":40,"primary":"#112233","secondary":"#FFFFFF"})";

// extra is spliced in after the name and has to bring its own trailing comma.
std::string universe_text(const std::string& program, const std::string& extra = "") {
  return R"({"name":"U",)" + extra + R"("conferences":[{"abbrev":"EAST","name":"East"}],"programs":[)" + program +
         "]}";
}

// An empty result means the text was accepted. Only ArgTypeError is caught, so malformed JSON ends
// the test with an exception instead.
std::string read_error(const std::string& text) {
  try {
    deserialize_universe(json::parse(text));
  } catch (const ArgTypeError& e) {
    return e.what();
  }
  return "";
}

TEST(DeserializeUniverse, ReadsTypesAndFillsTheNaming) {
  const engine::Universe u =
      deserialize_universe(json::parse(universe_text(kProgram, R"("id":"ignored","naming":{"playoff":"Cup","x":1},)")));
  EXPECT_EQ(u.name, "U");
  EXPECT_EQ(u.naming.playoff, "Cup");
  // Only playoff was given, so finals comes from the default naming; the unknown keys id and x are
  // passed over.
  EXPECT_EQ(u.naming.finals, "National Finals");
  ASSERT_EQ(u.programs.size(), 1u);
  EXPECT_EQ(u.programs[0].lat, 35.0);
  EXPECT_EQ(u.programs[0].prestige, 40);
  EXPECT_EQ(deserialize_universe(json::parse(universe_text(kProgram))).naming, engine::default_naming());

  // Limits are validation's: a prestige of 120 and an unknown conference are read as they are.
  std::string loose = kProgram;
  loose.replace(loose.find("40"), 2, "120");
  loose.replace(loose.find("EAST"), 4, "NOWHERE");
  const engine::Universe v = deserialize_universe(json::parse(universe_text(loose)));
  EXPECT_EQ(v.programs[0].prestige, 120);
  EXPECT_EQ(v.programs[0].conference, "NOWHERE");
}

TEST(DeserializeUniverse, RefusesWrongTypesAndMissingKeys) {
  // value goes in as raw JSON, so a string has to bring its own quotes.
  const auto with_prestige = [](const char* value) {
    std::string p = kProgram;
    p.replace(p.find("40"), 2, value);
    return universe_text(p);
  };
  struct Case {
    std::string text;
    const char* error;
  };
  // The type alone limits prestige to 0 to 255, so 256 and -1 fail here although 120 passes above.
  // Fractions aren't rounded. With several keys missing, the first in record order is named: a
  // program with just a conference reports school.
  const Case cases[] = {
      {with_prestige("256"), "invalid value: integer `256`, expected u8"},
      {with_prestige("-1"), "invalid value: integer `-1`, expected u8"},
      {with_prestige("40.5"), "invalid type: floating point `40.5`, expected u8"},
      {with_prestige("\"40\""), "invalid type: string \"40\", expected u8"},
      {R"({"conferences":[],"programs":[]})", "missing field `name`"},
      {R"({"name":"U","programs":[]})", "missing field `conferences`"},
      {R"({"name":"U","conferences":[]})", "missing field `programs`"},
      {R"({"name":7,"conferences":[],"programs":[]})", "invalid type: integer `7`, expected a string"},
      {R"({"name":"U","conferences":[{"abbrev":"A"}],"programs":[]})", "missing field `name`"},
      {R"({"name":"U","conferences":{},"programs":[]})", "invalid type: map, expected a sequence"},
      {universe_text(R"({"conference":"EAST"})"), "missing field `school`"},
      {"[]", "invalid type: sequence, expected struct Universe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(read_error(c.text), c.error);
  }
}

TEST(SerializeUniverse, WritesKeysInRecordOrderAndReadsBack) {
  engine::Universe u = test::small_universe();
  // A whole number, to check below that lat is still written as a double and not as an integer.
  u.programs[0].lat = 35;
  const json::value v = serialize_universe(u);
  const json::object& o = v.as_object();
  std::vector<std::string> keys;
  for (const auto& m : o) keys.emplace_back(m.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"name", "naming", "conferences", "programs"}));
  keys.clear();
  for (const auto& m : o.at("programs").as_array()[0].as_object()) keys.emplace_back(m.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"conference", "school", "nickname", "city", "state", "lat", "lon",
                                            "prestige", "primary", "secondary"}));
  const json::value& first = o.at("programs").as_array()[0];
  EXPECT_TRUE(first.at("lat").is_double());
  EXPECT_TRUE(first.at("prestige").is_int64());
  EXPECT_EQ(json::serialize(o.at("conferences").as_array()[0]), R"({"abbrev":"EAST","name":"East Conference"})");
  EXPECT_EQ(deserialize_universe(json::parse(json::serialize(v))), u);
}

}  // namespace
}  // namespace hm::app
