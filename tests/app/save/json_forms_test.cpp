/*
 * Checks the readers and writers that turn engine values into JSON and back, including the exact
 * wording of refusals. Readers take a parsed value and throw JsonReadError when its type or
 * content doesn't fit; writers append members to an object the caller owns.
 */
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "app/save/json_forms.hpp"
#include "app/save/json_read_error.hpp"

namespace hm::app {
namespace {

namespace json = boost::json;

// Returns the message of a refused read, or "accepted" so that a read which wrongly succeeds shows
// up as a text mismatch. Other exception types pass through and fail the test.
template <class Read>
std::string refusal(Read read, const char* text) {
  try {
    read(json::parse(text));
  } catch (const JsonReadError& e) {
    return e.what();
  }
  return "accepted";
}

constexpr const char* kElevenCodes =
    "expected one of `C`, `1B`, `2B`, `SS`, `3B`, `LF`, `CF`, `RF`, `DH`, `SP`, `RP`";

TEST(JsonForms, Numbers) {
  EXPECT_EQ(deserialize_f64(json::parse("3")), 3.0);
  EXPECT_EQ(deserialize_f64(json::parse("-3")), -3.0);
  EXPECT_EQ(deserialize_f64(json::parse("3.5")), 3.5);
  // This is 2^64 - 1, too large for a signed 64-bit integer, so the reader must also handle the
  // unsigned kind. The double rounds it to 2^64, as does the literal.
  EXPECT_EQ(deserialize_f64(json::parse("18446744073709551615")), 18446744073709551615.0);
  EXPECT_EQ(refusal(deserialize_f64, R"("3")"), "invalid type: string \"3\", expected f64");
  EXPECT_FALSE(deserialize_option_f64(json::parse("null")).has_value());
  // Zero must come back as a value: an empty optional would not equal 0.0.
  EXPECT_EQ(deserialize_option_f64(json::parse("0")), 0.0);
  EXPECT_EQ(refusal(deserialize_option_f64, "true"), "invalid type: boolean `true`, expected f64");
}

TEST(JsonForms, PositionsAsStringOrUnitObject) {
  EXPECT_EQ(deserialize_position(json::parse(R"("SS")")), engine::Position::SS);
  // A value may also be an object with the name as its single key and null as its content. The
  // refusals below cover a content other than null, a second key and a value that is neither
  // string nor object.
  EXPECT_EQ(deserialize_position(json::parse(R"({"SS":null})")), engine::Position::SS);
  EXPECT_EQ(deserialize_position(json::parse(R"("RP")")), engine::Position::RP);
  EXPECT_EQ(refusal(deserialize_position, R"("ss")"),
            std::string("unknown variant `ss`, ") + kElevenCodes);
  EXPECT_EQ(refusal(deserialize_position, R"("P")"),
            std::string("unknown variant `P`, ") + kElevenCodes);
  EXPECT_EQ(refusal(deserialize_position, R"({"SS":1})"),
            "invalid type: integer `1`, expected unit");
  EXPECT_EQ(refusal(deserialize_position, R"({"SS":null,"C":null})"),
            "invalid value: map, expected map with a single key");
  EXPECT_EQ(refusal(deserialize_position, "3"),
            "invalid type: integer `3`, expected string or map");
  // The stored code is 3B, but a C++ name can't begin with a digit, hence B3.
  EXPECT_EQ(deserialize_position_code("3B"), engine::Position::B3);
}

TEST(JsonForms, ConferenceTournaments) {
  EXPECT_EQ(deserialize_conference_tournaments(json::parse(R"("four_team")")),
            engine::ConferenceTournaments::four_team);
  EXPECT_EQ(deserialize_conference_tournaments(json::parse(R"({"none":null})")),
            engine::ConferenceTournaments::none);
  // The name is valid here; the content 3 is what gets refused.
  EXPECT_EQ(refusal(deserialize_conference_tournaments, R"({"none":3})"),
            "invalid type: integer `3`, expected unit");
  EXPECT_EQ(refusal(deserialize_conference_tournaments, R"("Standard")"),
            "unknown variant `Standard`, expected one of `standard`, `four_team`, `none`");
}

TEST(JsonForms, WritersAddOneMemberInOrder) {
  // Boost.JSON objects keep insertion order, so the text below also proves the order of the calls.
  // The position and finish writers take their key from the caller, while phase, colors and kind
  // are fixed by the writers.
  json::object out;
  serialize_position_entry(out, "listed", engine::Position::B1);
  serialize_phase_entry(out, engine::Phase::postseason_wrap);
  serialize_colors_entry(out, {"#AbCdEf", "#000000"});
  serialize_finish(out, "finish", engine::SeasonFinish::finals);
  serialize_award_kind_entry(out, engine::AwardKind::gold_glove);
  EXPECT_EQ(json::serialize(out),
            R"({"listed":"1B","phase":"postseason_wrap",)"
            R"("colors":{"primary":"#AbCdEf","secondary":"#000000"},"finish":"finals",)"
            R"("kind":"gold_glove"})");
  EXPECT_EQ(json::serialize(serialize_position(engine::Position::SS)), R"("SS")");
}

}  // namespace
}  // namespace hm::app
