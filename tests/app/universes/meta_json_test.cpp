/*
 * Checks the reader and writer of universe.json and the conversion of its naming block to and from
 * JSON values. parse_meta works on raw text and returns either the metadata or a message with line
 * and column, while the naming functions take parsed JSON and throw ArgTypeError without a
 * position. The writer's output is compared character by character and also fed back to the
 * reader, so the two have to agree.
 */
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "app/lib/args.hpp"
#include "app/universes/meta_json.hpp"
#include "app/universes/naming_json.hpp"

namespace hm::app {
namespace {

namespace json = boost::json;

// The list of keys as it ends an unknown-field message. The text reader and the JSON reader must
// both produce it, in this order.
const std::string kExpectedKeys =
    "one of `playoff`, `series`, `series_short`, `series_trip`, `finals`, `player_of_year`, `pitcher_of_year`, "
    "`freshman_of_year`, `coach_of_year`, `all_american`, `all_conference`, `gold_glove`, `silver_slugger`";

// Returns an empty string when the text is accepted, so a case that should fail shows up as a
// mismatch.
std::string error_of(std::string_view text) {
  std::variant<Meta, std::string> r = parse_meta(text);
  return r.index() == 1 ? std::get<1>(r) : "";
}

TEST(ParseMeta, ReadsTheNameAndFillsTheNaming) {
  const std::variant<Meta, std::string> r =
      parse_meta(" \r\n{\"extra\": [1, {\"a\": null}], \"name\": \"Caf\\u00e9 \\\"League\\\"\", "
                 "\"naming\": {\"playoff\": \"The Big Dance\"}}\n\t");
  ASSERT_EQ(r.index(), 0u) << std::get<1>(r);
  const Meta& m = std::get<Meta>(r);
  EXPECT_EQ(m.name, "Caf\xC3\xA9 \"League\"");
  engine::Naming expected = engine::default_naming();
  expected.playoff = "The Big Dance";
  EXPECT_EQ(m.naming, expected);

  // Without a naming block every term takes its default.
  const std::variant<Meta, std::string> bare = parse_meta("{\"name\":\"x\"}");
  ASSERT_EQ(bare.index(), 0u);
  EXPECT_EQ(std::get<Meta>(bare).naming, engine::default_naming());
}

TEST(ParseMeta, RefusesWithTheReadersTextAndPosition) {
  struct Case {
    std::string text;
    std::string error;
  };
  // The column is that of the last character read when the error is noticed, counted from 1 on
  // each line. In the duplicate name case, the second line has a space and then "name" in columns
  // 2 to 7, so the error is at column 7. Empty text has read nothing and gives column 0.
  const Case cases[] = {
      {"", "EOF while parsing a value at line 1 column 0"},
      {"{\"naming\": {}}", "missing field `name` at line 1 column 14"},
      {"{\"name\": \"a\",\n \"name\": \"b\"}", "duplicate field `name` at line 2 column 7"},
      {"{\"name\": \"a\"} x", "trailing characters at line 1 column 15"},
      {"{\"name\": \"a\", \"naming\": {\"mvp\": \"MVP\"}}", "unknown field `mvp`, expected " + kExpectedKeys +
                                                           " at line 1 column 30"},
      {"{\"name\": \"a\", \"naming\": {\"finals\": \"x\", \"finals\": \"y\"}}",
       "duplicate field `finals` at line 1 column 48"},
      {"{\"name\": 5}", "invalid type: integer `5`, expected a string at line 1 column 10"},
      {"{\"name\": \"a\", \"naming\": {\"playoff\": null}}",
       "invalid type: null, expected a string at line 1 column 40"},
      {"[]", "invalid type: sequence, expected struct Meta at line 1 column 1"},
      {"{\"name\": \"a\",}", "trailing comma at line 1 column 14"},
      {"{\"name\": \"a\"", "EOF while parsing an object at line 1 column 12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(error_of(c.text), c.error);
  }
}

TEST(WriteMetaJson, WritesTheIndentedFormLineForLine) {
  // The indentation, key order and final newline are all part of the expected file.
  EXPECT_EQ(write_meta_json("My League", engine::default_naming()),
            "{\n"
            "  \"name\": \"My League\",\n"
            "  \"naming\": {\n"
            "    \"playoff\": \"National Tournament\",\n"
            "    \"series\": \"Championship Series\",\n"
            "    \"series_short\": \"Championship Series\",\n"
            "    \"series_trip\": \"Championship Series\",\n"
            "    \"finals\": \"National Finals\",\n"
            "    \"player_of_year\": \"Player of the Year\",\n"
            "    \"pitcher_of_year\": \"Pitcher of the Year\",\n"
            "    \"freshman_of_year\": \"Freshman of the Year\",\n"
            "    \"coach_of_year\": \"Coach of the Year\",\n"
            "    \"all_american\": \"All-National\",\n"
            "    \"all_conference\": \"All-Conference\",\n"
            "    \"gold_glove\": \"Fielding Award\",\n"
            "    \"silver_slugger\": \"Hitting Award\"\n"
            "  }\n"
            "}\n");
}

TEST(WriteMetaJson, EscapesWhatJsonNeedsAndReadsBack) {
  EXPECT_EQ(json_quoted("a\"b\\c\n\t\x01\xC3\xA9"), "\"a\\\"b\\\\c\\n\\t\\u0001\xC3\xA9\"");
  engine::Naming naming = engine::default_naming();
  naming.finals = "Quote \" and \\ slash";
  // The name's outer spaces must survive the round trip: neither side trims it.
  const std::variant<Meta, std::string> back = parse_meta(write_meta_json(" Odd \"Name\" ", naming));
  ASSERT_EQ(back.index(), 0u) << std::get<1>(back);
  EXPECT_EQ(std::get<Meta>(back), (Meta{" Odd \"Name\" ", naming}));
}

TEST(NamingJson, ReadsStrictlyOrLeniently) {
  engine::Naming only_playoff = engine::default_naming();
  only_playoff.playoff = "Cup";
  EXPECT_EQ(deserialize_naming(json::parse(R"({"playoff":"Cup"})")), only_playoff);
  // Lenient means only that unknown keys are skipped. A value of the wrong type still throws, as
  // the array and the number below show.
  EXPECT_EQ(deserialize_naming_lenient(json::parse(R"({"playoff":"Cup","mvp":"x"})")), only_playoff);
  try {
    deserialize_naming(json::parse(R"({"mvp":"x"})"));
    ADD_FAILURE() << "an unknown key was accepted";
  } catch (const ArgTypeError& e) {
    EXPECT_EQ(std::string(e.what()), "unknown field `mvp`, expected " + kExpectedKeys);
  }
  try {
    deserialize_naming_lenient(json::parse("[]"));
    ADD_FAILURE() << "an array was accepted";
  } catch (const ArgTypeError& e) {
    EXPECT_EQ(std::string(e.what()), "invalid type: sequence, expected struct Naming");
  }
  EXPECT_THROW(deserialize_naming_lenient(json::parse(R"({"finals":1})")), ArgTypeError);
}

TEST(NamingJson, WritesTheThirteenKeysInOrder) {
  // Compared as text because the order of the keys counts, which a comparison of JSON objects
  // would not notice.
  EXPECT_EQ(json::serialize(serialize_naming(engine::real_naming())),
            R"({"playoff":"NCAA Tournament","series":"College World Series","series_short":"CWS",)"
            R"("series_trip":"Omaha","finals":"CWS Finals","player_of_year":"Player of the Year",)"
            R"("pitcher_of_year":"Pitcher of the Year","freshman_of_year":"Freshman of the Year",)"
            R"("coach_of_year":"Coach of the Year","all_american":"All-American",)"
            R"("all_conference":"All-Conference","gold_glove":"Gold Glove","silver_slugger":"Silver Slugger"})");
}

}  // namespace
}  // namespace hm::app
