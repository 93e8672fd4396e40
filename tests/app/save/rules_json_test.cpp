/*
 * Pins how league rules are read from JSON and written back, down to the wording of the errors.
 * read_rules_text takes raw text and reports a failure with its line and column, while
 * deserialize_rules takes an already parsed Boost.JSON value and has no position to give. Both
 * fill a Rules from an object by key or from an array by place, and what the input leaves out
 * keeps its default. serialize_rules closes the loop, since its output must read back to an equal
 * Rules.
 */
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "app/save/json_read_error.hpp"
#include "app/save/rules_json.hpp"

namespace hm::app {
namespace {

using engine::ConferenceTournaments;

// Compared whole with the written text, so key order and the lack of spaces are part of what is
// checked. A changed default or a new key in Rules has to be followed here.
constexpr const char* kDefaultsText =
    R"({"field":64,"automatic_bids":true,"conference_tournaments":"standard",)"
    R"("hosting_standards":true,"conference_weekends":10,"midweek_games":true,)"
    R"("coach_firing":true,"conference_invites":true,"promotion":0})";

// Starts from the defaults and lets the callback change a few fields, so a case names just what
// differs. The parameter is a plain function pointer, which means the lambdas passed in can't
// capture anything.
Rules with(void (*change)(Rules&)) {
  Rules r;
  change(r);
  return r;
}

TEST(RulesText, AcceptedForms) {
  struct Case {
    const char* text;
    Rules expected;
  };
  // An array fills the fields in declaration order and may stop early: "[32,false]" sets field and
  // automatic_bids and leaves the other seven at their defaults. The tournament setting is
  // accepted as a bare string or as an object whose single key is the variant and whose value is
  // null.
  const Case cases[] = {
      {"{}", Rules{}},
      {"[]", Rules{}},
      {" \t\r\n{ }\n ", Rules{}},
      {R"({"promotion":2})", with([](Rules& r) { r.promotion = 2; })},
      {"[32,false]", with([](Rules& r) {
         r.field = 32;
         r.automatic_bids = false;
       })},
      {R"([8,false,"none",false,6,false,false,false,3])", with([](Rules& r) {
         // Aggregate initialisation goes by declaration order, the same order the array form uses,
         // so reordering the members of Rules would change what this case and the array text mean.
         r = Rules{8, false, ConferenceTournaments::none, false, 6, false, false, false, 3};
       })},
      {R"({"conference_tournaments":"four_team"})",
       with([](Rules& r) { r.conference_tournaments = ConferenceTournaments::four_team; })},
      {R"({"conference_tournaments":{"none":null}})",
       with([](Rules& r) { r.conference_tournaments = ConferenceTournaments::none; })},
      // unknown keys are skipped whatever they hold; keys may come in any order
      {R"({"extra":[1,{"field":"x"}],"promotion":1,"other":{"a":null},"field":16})",
       with([](Rules& r) {
         r.promotion = 1;
         r.field = 16;
       })},
      {R"({"fi\u0065ld":8})", with([](Rules& r) { r.field = 8; })},
      // out of a new save's ranges, but of the right type
      {R"({"conference_weekends":20,"field":100})", with([](Rules& r) {
         // Reading checks types and not playable ranges: create_save refuses 20 weekends, yet the
         // reader must return them unchanged.
         r.conference_weekends = 20;
         r.field = 100;
       })},
      {R"({"conference_weekends":-2147483648,"field":18446744073709551615,"promotion":255})",
       with([](Rules& r) {
         // Written as a subtraction because 2147483648 doesn't fit a 32-bit int, so negating that
         // literal would not be an int expression. The three values here are the lowest i32, the
         // highest u64 and the highest u8.
         r.conference_weekends = -2147483647 - 1;
         r.field = 18446744073709551615u;
         r.promotion = 255;
       })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(read_rules_text(c.text), c.expected);
  }
}

TEST(RulesText, RefusedWithPlacedErrors) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Columns count from 1 and point at the last character consumed. In {"promotion":256} the digits
  // fill columns 14 to 16, so the error is at 16; a repeated key is reported at its closing quote,
  // before its value is read. Column 0 means that nothing has been read on that line. An error
  // inside the variant object, such as {"none":5}, is placed at that object's closing brace.
  // Floats are refused for integer fields even when whole, and 6.4e1 is reported in its normalised
  // form, 64.0.
  const Case cases[] = {
      {"", "EOF while parsing a value at line 1 column 0"},
      {"  \n ", "EOF while parsing a value at line 2 column 1"},
      {"{} x", "trailing characters at line 1 column 4"},
      {"{}\n\n}", "trailing characters at line 3 column 1"},
      {"[1,true,\"none\",true,6,true,true,true,3,4]", "trailing characters at line 1 column 41"},
      {R"({"field":8,"field":8})", "duplicate field `field` at line 1 column 18"},
      {R"({"promotion":256})", "invalid value: integer `256`, expected u8 at line 1 column 16"},
      {R"({"promotion":-1})", "invalid value: integer `-1`, expected u8 at line 1 column 15"},
      {R"({"field":-1})", "invalid value: integer `-1`, expected u64 at line 1 column 11"},
      {R"({"field":64.0})", "invalid type: floating point `64.0`, expected u64 at line 1 column 13"},
      {"{\n  \"field\": 6.4e1\n}",
       "invalid type: floating point `64.0`, expected u64 at line 2 column 16"},
      {R"({"conference_weekends":2147483648})",
       "invalid value: integer `2147483648`, expected i32 at line 1 column 33"},
      {R"({"automatic_bids":null})", "invalid type: null, expected a boolean at line 1 column 22"},
      {R"({"automatic_bids":"true"})",
       "invalid type: string \"true\", expected a boolean at line 1 column 24"},
      {R"({"midweek_games":1})", "invalid type: integer `1`, expected a boolean at line 1 column 18"},
      {R"({"conference_tournaments":"Standard"})",
       "unknown variant `Standard`, expected one of `standard`, `four_team`, `none` at line 1 "
       "column 36"},
      {R"({"conference_tournaments":null})", "expected value at line 1 column 30"},
      {R"({"conference_tournaments":5})", "expected value at line 1 column 27"},
      {R"({"conference_tournaments":["none"]})", "expected value at line 1 column 34"},
      {R"({"conference_tournaments":{"none":5}})",
       "invalid type: integer `5`, expected unit at line 1 column 36"},
      {R"({"conference_tournaments":{"all":null}})",
       "unknown variant `all`, expected one of `standard`, `four_team`, `none` at line 1 column 38"},
      {R"({"conference_tournaments":{"none":null,"none":null}})",
       "invalid value: map, expected map with a single key at line 1 column 51"},
      {R"("rules")", "invalid type: string \"rules\", expected struct Rules at line 1 column 7"},
      {"null", "invalid type: null, expected struct Rules at line 1 column 4"},
      {"64", "invalid type: integer `64`, expected struct Rules at line 1 column 2"},
      {"[64,true", "incomplete JSON at line 1 column 8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      read_rules_text(c.text);
      // Reached when the text was wrongly accepted. Without it a reader that never throws would
      // pass the test unnoticed.
      ADD_FAILURE() << "accepted";
    } catch (const JsonReadError& e) {
      // The whole message is compared, because rules_store_test.cpp expects the same wording
      // inside the error shown for a damaged save.
      EXPECT_EQ(std::string(e.what()), c.error);
      EXPECT_TRUE(e.position().has_value());
    }
  }
}

TEST(RulesText, WritesTheCompactNineKeyObjectThatReadsBack) {
  EXPECT_EQ(serialize_rules(Rules{}), kDefaultsText);
  // Between them these cover the empty array, a full array with a negative number, and the object
  // form of the variant. Each must survive a write and a second read, although the text written
  // differs from the text read.
  const char* accepted[] = {"[]", R"([8,false,"none",false,-3,false,true,false,3])",
                            R"({"conference_tournaments":{"four_team":null},"promotion":2})"};
  for (const char* text : accepted) {
    SCOPED_TRACE(text);
    const Rules r = read_rules_text(text);
    const std::string written = serialize_rules(r);
    // No value in Rules contains a blank, so any space or newline found here would come from
    // formatting.
    EXPECT_EQ(written.find_first_of(" \n"), std::string::npos);
    EXPECT_EQ(read_rules_text(written), r);
  }
  // Five array places are given, so the last four keys must be written with their defaults:
  // midweek_games, coach_firing and conference_invites true, promotion 0.
  EXPECT_EQ(serialize_rules(read_rules_text(R"([8,false,"none",false,-3])")),
            R"({"field":8,"automatic_bids":false,"conference_tournaments":"none",)"
            R"("hosting_standards":false,"conference_weekends":-3,"midweek_games":true,)"
            R"("coach_firing":true,"conference_invites":true,"promotion":0})");
}

TEST(RulesValue, ReadsTheSameFormsWithoutPositions) {
  EXPECT_EQ(deserialize_rules(boost::json::parse(R"({"promotion":2,"x":[]})")),
            with([](Rules& r) { r.promotion = 2; }));
  EXPECT_EQ(deserialize_rules(boost::json::parse("[16]")), with([](Rules& r) { r.field = 16; }));
  // The ten-element array shows where the two readers part: here the length is known beforehand
  // and is named in the error, while the text reader stops at the surplus element with "trailing
  // characters".
  const std::pair<const char*, const char*> refused[] = {
      {"[1,true,\"none\",true,6,true,true,true,3,4]",
       "invalid length 10, expected fewer elements in array"},
      {R"({"field":"64"})", "invalid type: string \"64\", expected u64"},
      {R"({"conference_tournaments":{"none":1}})", "invalid type: integer `1`, expected unit"},
      {"true", "invalid type: boolean `true`, expected struct Rules"},
  };
  for (const auto& [text, error] : refused) {
    SCOPED_TRACE(text);
    try {
      // The texts are valid JSON, so parse succeeds and the refusal comes from deserialize_rules.
      // A parse failure would be another exception type and would escape the handler below.
      deserialize_rules(boost::json::parse(text));
      ADD_FAILURE() << "accepted";
    } catch (const JsonReadError& e) {
      EXPECT_EQ(std::string(e.what()), error);
      EXPECT_FALSE(e.position().has_value());
    }
  }
}

}  // namespace
}  // namespace hm::app
