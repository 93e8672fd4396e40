/*
 * Checks the JSON text of sides, actions and game results against exact bytes, and the readers
 * against exact error messages. Most tests write a value, read it back and compare, or feed
 * damaged text through `error_of`, which tokenizes it, runs a reader and returns either "ok" or
 * the error. Sample data comes from `two_sides`, built to hold awkward values, and from
 * `golden_game`, one simulated game with a fixed seed. Key order and column numbers are part of
 * what is checked, so a harmless-looking change in a writer or reader can fail here.
 */
#include <fstream>
#include <sstream>

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include "app/lib/reply_json.hpp"
#include "app/save/json_read_error.hpp"
#include "app/sim_json/action_json.hpp"
#include "app/sim_json/token_reader.hpp"
#include "app/sim_json/result_json.hpp"
#include "app/sim_json/side_json.hpp"
#include "engine/sim/game.hpp"
#include "tests/support/sim_fixtures.hpp"

namespace hm::app {
namespace {

namespace json = boost::json;
using engine::Action;
using engine::PlayCall;

// A Boost.JSON object iterates in insertion order, so the result shows the order in which the
// writer added the keys.
std::vector<std::string> keys(const json::value& v) {
  std::vector<std::string> out;
  for (const auto& kv : v.as_object()) out.emplace_back(kv.key());
  return out;
}

// The sides and the seed are constants, so each call must play the same game. Changing either one
// changes the golden text.
engine::GameResult golden_game() {
  const engine::Side away = test::average_side(100, 52, 48);
  const engine::Side home = test::average_side(200, 48, 52);
  engine::Rng rng(engine::seed_hash(0x5eed2027, engine::tags::game_sim, 1));
  return engine::simulate_game(away, home, true, rng);
}

// What a reader makes of a text: "ok" or the error with its place.
template <class Read>
std::string error_of(std::string_view text, Read read) {
  // Tokenizing happens inside the try as well, so malformed JSON and well-formed JSON of the wrong
  // shape are both reported as text.
  try {
    const JsonTokens tokens = tokenize_json_text(text);
    TokenReader in(tokens);
    read(in);
  } catch (const JsonReadError& e) {
    return e.what();
  }
  return "ok";
}

// Values likely to be damaged by a careless conversion: a double that needs 17 digits, a count of
// 4000000000 that fits 32 bits only when unsigned, and a negative id. The home side has an empty
// bullpen and bench, so empty arrays are covered too.
std::array<engine::Side, 2> two_sides() {
  engine::Side away = test::average_side(7, 51.3, 47.9);
  away.lineup[2].hitter.ratings[engine::HitterRating::speed] = 0.1 + 0.2;
  away.bullpen[0].readiness = {74, 4000000000u, 3, true, false, false, 2, 1};
  away.lineup[4].position = engine::Position::B2;
  away.bench[0].id = -5;
  engine::Side home = test::average_side(100);
  home.bench.clear();
  home.bullpen.clear();
  return {away, home};
}

TEST(SideJson, SidesTextRoundTripsByteForByte) {
  const std::array<engine::Side, 2> sides = two_sides();
  const std::string text = serialize_sides(sides);
  EXPECT_EQ(read_sides_text(text), sides);
  // Comparing the second text as well as the values catches a writer whose output changes after a
  // read.
  EXPECT_EQ(serialize_sides(read_sides_text(text)), text);
  EXPECT_EQ(text.find_first_of(" \n"), std::string::npos);
  // Whole ratings keep a fraction part; 0.1 + 0.2 keeps every digit.
  EXPECT_NE(text.find(R"("ratings":[50.0,)"), std::string::npos);
  // This is the shortest decimal that reads back to the double 0.1 + 0.2; rounding it to 0.3 would
  // give a different value.
  EXPECT_NE(text.find("0.30000000000000004"), std::string::npos);
  EXPECT_NE(text.find(R"("bullpen":[],"bench":[]})"), std::string::npos);
}

TEST(SideJson, KeysInDeclaredOrder) {
  const engine::Side side = test::average_side(1);
  const json::value v = serialize_side(side);
  EXPECT_EQ(keys(v), (std::vector<std::string>{"lineup", "starter", "bullpen", "bench"}));
  // A lineup slot is written as a two-element array, the hitter and then the position played,
  // hence the second index.
  EXPECT_EQ(keys(v.at("lineup").at(0).at(0)),
            (std::vector<std::string>{"id", "listed", "bats", "ratings", "condition"}));
  EXPECT_EQ(v.at("lineup").at(0).at(1), "C");
  EXPECT_EQ(keys(v.at("starter")),
            (std::vector<std::string>{"id", "listed", "throws", "ratings", "readiness"}));
  EXPECT_EQ(keys(v.at("starter").at("readiness")),
            (std::vector<std::string>{"percent", "pitches_7_days", "consecutive_days",
                                      "pitched_today", "start_available", "relief_available",
                                      "start_ready_in", "relief_ready_in"}));
}

// The same hitter is read from an object with its keys out of order and from an array, where the
// place alone names the field. The array must therefore follow the declared order: id, listed,
// bats, ratings, condition.
TEST(SideJson, ReadsRecordsAsArraysAndSkipsUnknownKeys) {
  engine::Hitter h;
  // A variant may be a plain string, as in "S", or an object with one key and a null value, as in
  // {"SS": null}. Whole numbers are accepted where ratings are doubles.
  EXPECT_EQ(error_of(R"({"extra": [1, {"x": 2}], "condition": 90, "ratings": [50,50,50,50,50,50,50,60.5],
                        "bats": "S", "listed": {"SS": null}, "id": -4})",
                     [&](TokenReader& in) { h = read_hitter(in); }),
            "ok");
  EXPECT_EQ(h.id, -4);
  EXPECT_EQ(h.bats, engine::Hand::S);
  EXPECT_EQ(h.listed, engine::Position::SS);
  EXPECT_EQ(h.ratings[0], 50.0);
  EXPECT_EQ(h.ratings[7], 60.5);
  engine::Hitter from_array;
  EXPECT_EQ(error_of(R"([-4, "SS", "S", [50,50,50,50,50,50,50,60.5], 90])",
                     [&](TokenReader& in) { from_array = read_hitter(in); }),
            "ok");
  EXPECT_EQ(from_array, h);
}

// Hand-counted places: the column is the number of bytes read on the line.
TEST(SideJson, DamagedRecordsNameTheFaultAndItsPlace) {
  struct Case {
    const char* text;
    const char* message;
  };
  // A scalar fault is placed at the scalar's last byte: in {"id":1.5 the 5 is byte 9. A missing
  // field or a short array is placed at the closing bracket, since only there is it known. A
  // container of the wrong type is placed before its opening bracket: {} after "ratings": gives
  // 43, the colon's column. A repeated key is reported as soon as its name is read, at column 12,
  // before its value.
  const Case cases[] = {
      {R"({"id":1,"listed":"SS","bats":"R","ratings":[50,50,50,50,50,50,50,50]})",
       "missing field `condition` at line 1 column 69"},
      {R"({"id":1,"listed":"SS","bats":"R","ratings":[50,50,50,50,50,50,50],"condition":9})",
       "invalid length 7, expected an array of length 8 at line 1 column 65"},
      {R"({"id":1,"listed":"SS","bats":"R","ratings":[50,50,50,50,50,50,50,50,61],"condition":9})",
       "trailing characters at line 1 column 69"},
      {R"({"id":1,"listed":"SS","bats":"R","ratings":[50,50,50,50,50,50,50,50],"condition":256})",
       "invalid value: integer `256`, expected u8 at line 1 column 84"},
      {R"({"id":1,"listed":"SS","bats":"R","ratings":[50,50,50,50,50,50,50,50],"condition":-1})",
       "invalid value: integer `-1`, expected u8 at line 1 column 83"},
      {R"({"id":1.5,"listed":"SS","bats":"R","ratings":[50,50,50,50,50,50,50,50],"condition":9})",
       "invalid type: floating point `1.5`, expected i64 at line 1 column 9"},
      {R"({"id":1,"listed":"ss","bats":"R","ratings":[50,50,50,50,50,50,50,50],"condition":9})",
       "unknown variant `ss`, expected one of `C`, `1B`, `2B`, `SS`, `3B`, `LF`, `CF`, `RF`, "
       "`DH`, `SP`, `RP` at line 1 column 21"},
      {R"({"id":1,"id":2,"listed":"SS"})", "duplicate field `id` at line 1 column 12"},
      {R"([1,"SS","R",[50,50,50,50,50,50,50,50]])",
       "invalid length 4, expected struct Hitter with 5 elements at line 1 column 38"},
      {R"({"id":1,"listed":"SS","bats":"R","ratings":[50,50,50,50,50,50,50,50,],"condition":9})",
       "trailing comma at line 1 column 69"},
      {R"({"id":1,"listed":"SS","bats":"R","ratings":{},"condition":9})",
       "invalid type: map, expected an array of length 8 at line 1 column 43"},
      {R"({"id":1,"listed":null})", "expected value at line 1 column 18"},
      {R"("x")", "invalid type: string \"x\", expected struct Hitter at line 1 column 3"},
      {"{\n  \"id\": 1,\n  \"listed\": \"SS\"\n}", "missing field `bats` at line 4 column 1"},
      {R"({"id":1,"listed":"SS",})", "trailing comma at line 1 column 23"},
      {R"({"id":1 "listed":"SS"})", "syntax error at line 1 column 9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(error_of(c.text, [](TokenReader& in) { read_hitter(in); }), c.message);
  }
}

TEST(SideJson, SidesTextMustHoldTwoSides) {
  const std::array<engine::Side, 2> sides = two_sides();
  const std::string one = write_reply(json::array{serialize_side(sides[0])});
  try {
    read_sides_text(one);
    ADD_FAILURE() << "one side read";
  } catch (const JsonReadError& e) {
    // The short length is known only at the closing bracket, which is the last byte, so the column
    // equals the text's size.
    EXPECT_EQ(std::string(e.what()),
              "invalid length 1, expected an array of length 2 at line 1 column " +
                  std::to_string(one.size()));
  }
  const std::string two = serialize_sides(sides);
  // Drops the closing bracket of the two-side text and adds a third side. The comma then sits at
  // column two.size() and the extra value starts one byte later, which is the column expected
  // below.
  const std::string three = two.substr(0, two.size() - 1) + "," + write_reply(serialize_side(sides[1])) + "]";
  try {
    read_sides_text(three);
    ADD_FAILURE() << "three sides read";
  } catch (const JsonReadError& e) {
    EXPECT_EQ(std::string(e.what()),
              "trailing characters at line 1 column " + std::to_string(two.size() + 1));
  }
  // Text after a complete array is refused, as is an empty text.
  EXPECT_THROW(read_sides_text(two + " x"), JsonReadError);
  EXPECT_THROW(read_sides_text(""), JsonReadError);
}

TEST(ActionJson, WritesCompactObjectsKindFirst) {
  // The three actions cover a kind without fields, one whose field is a named call and one with
  // two numbers.
  const std::vector<Action> list = {Action::staff(), Action::make_call(PlayCall::walk),
                                    Action::pinch_run(1, 12)};
  EXPECT_EQ(serialize_actions(list),
            R"([{"kind":"staff"},{"kind":"call","call":"walk"},{"kind":"pinch_run","base":1,"id":12}])");
  EXPECT_EQ(serialize_actions({}), "[]");
  EXPECT_TRUE(read_actions_text("[]").empty());
}

TEST(ActionJson, EveryKindRoundTrips) {
  // One action for each of the seven kinds that the reader lists in its unknown-variant message. A
  // new kind needs an entry here and in that message.
  const std::vector<Action> actions = {Action::pitcher(5),          Action::pinch_hit(-6),
                                       Action::pinch_run(2, 7),     Action::defense(8, 9),
                                       Action::switch_positions(10, 11), Action::make_call(PlayCall::steal),
                                       Action::staff()};
  const std::string text = serialize_actions(actions);
  // The key names differ by kind: defense writes id and out, switch writes a and b. Distinct
  // numbers in each action make swapped fields show up.
  EXPECT_EQ(text,
            R"([{"kind":"pitcher","id":5},{"kind":"pinch_hit","id":-6},)"
            R"({"kind":"pinch_run","base":2,"id":7},{"kind":"defense","id":8,"out":9},)"
            R"({"kind":"switch","a":10,"b":11},{"kind":"call","call":"steal"},{"kind":"staff"}])");
  EXPECT_EQ(read_actions_text(text), actions);
}

TEST(ActionJson, OtherAcceptedForms) {
  // `at(0)` throws on an empty list, so a reader that dropped the action would fail the test
  // instead of reading out of bounds.
  const auto one = [](const char* text) { return read_actions_text(text).at(0); };
  // The kind may come after fields that depend on it, so the reader has to hold those until it
  // knows the kind.
  EXPECT_EQ(one(R"([{"id": 3, "kind": "pitcher", "note": {"a": [1]}}])"), Action::pitcher(3));
  EXPECT_EQ(one(R"([["pinch_run", 1, 4]])"), Action::pinch_run(1, 4));
  // A call may also be given by its index, and 3 is walk. The staff kind has no fields, so the id
  // given with it further down is ignored.
  EXPECT_EQ(one(R"([{"kind": "call", "call": 3}])"), Action::make_call(PlayCall::walk));
  EXPECT_EQ(one(R"([{"kind": "call", "call": {"bunt": null}}])"), Action::make_call(PlayCall::bunt));
  EXPECT_EQ(one(R"([{"kind": "staff", "id": 3}])"), Action::staff());
  // A base past third reads; the game refuses it.
  EXPECT_EQ(one(R"([{"kind": "pinch_run", "base": 5, "id": 3}])"), Action::pinch_run(5, 3));
}

TEST(ActionJson, DamagedListsNameTheFaultAndItsPlace) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Faults in the kind are reported at once: "bunt" ends at column 15. Faults in the other fields
  // of an object are reported at its closing brace, because they are checked after the whole
  // object has been read: the -1 ends at column 30, but the error names 38. In the array form the
  // kind is not counted, so ["pinch_run",1] has length 1.
  const Case cases[] = {
      {R"([{"id":3}])", "missing field `kind` at line 1 column 9"},
      {R"([{"kind":"bunt"}])",
       "unknown variant `bunt`, expected one of `pitcher`, `pinch_hit`, `pinch_run`, `defense`, "
       "`switch`, `call`, `staff` at line 1 column 15"},
      {R"([{"kind":"pinch_run","base":-1,"id":4}])",
       "invalid value: integer `-1`, expected u64 at line 1 column 38"},
      {R"([{"kind":"staff","kind":"call"}])", "duplicate field `kind` at line 1 column 23"},
      {R"([["pinch_run",1]])",
       "invalid length 1, expected struct variant Action::PinchRun with 2 elements at line 1 "
       "column 16"},
      {R"([{"kind":"call","call":7}])",
       "invalid value: integer `7`, expected variant index 0 <= i < 4 at line 1 column 25"},
      {R"([{"kind":"pitcher"}])", "missing field `id` at line 1 column 19"},
      {R"(["staff"])",
       "invalid type: string \"staff\", expected internally tagged enum Action at line 1 column 8"},
      {R"({"kind":"staff"})", "invalid type: map, expected a sequence at line 1 column 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The lambda ignores the reader it is given because `read_actions_text` takes the text and
    // tokenizes it itself.
    EXPECT_EQ(error_of(c.text, [&](TokenReader&) { read_actions_text(c.text); }), c.message);
  }
}

TEST(ActionJson, ArgumentValuesReadByTheSameRules) {
  EXPECT_EQ(read_action_value(json::parse(R"({"kind":"defense","out":4,"id":9})")),
            Action::defense(9, 4));
  try {
    read_action_value(json::parse(R"({"kind":"pinch_hit"})"));
    ADD_FAILURE() << "read";
  } catch (const JsonReadError& e) {
    // The value was parsed before it got here, so no text position remains and the message ends
    // without a line and column.
    EXPECT_STREQ(e.what(), "missing field `id`");
  }
}

TEST(ResultJson, PlaysAndLinesHaveTheirKeysAndNulls) {
  const engine::GameResult r = golden_game();
  const json::value plays = serialize_plays(r.plays);
  EXPECT_EQ(keys(plays.at(0)), (std::vector<std::string>{"inning", "top", "batter", "pitcher",
                                                          "event", "outs", "runs", "bases",
                                                          "pitches", "zone", "moves"}));
  // Only the plays are read back here; the batting and pitching lines are checked through their
  // keys and nulls.
  EXPECT_EQ(read_plays_text(write_reply(plays)), r.plays);
  const json::value line = serialize_batting_line(r.away_batting.at(0));
  EXPECT_EQ(keys(line), (std::vector<std::string>{"player_id", "position", "entered", "pa", "ab",
                                                  "r", "h", "doubles", "triples", "hr", "rbi", "bb",
                                                  "so", "hbp", "sb", "cs", "sf", "sh", "fo", "po",
                                                  "a", "e", "oaa", "rng", "arm", "frm", "fld"}));
  // An absent value is written as null and its key stays, so every line has the same set of keys.
  EXPECT_TRUE(line.at("entered").is_null());
  const json::value pitching = serialize_pitching_line(r.home_pitching.at(0));
  EXPECT_EQ(keys(pitching), (std::vector<std::string>{"player_id", "started", "outs", "bf",
                                                      "pitches", "h", "r", "er", "bb", "so", "hbp",
                                                      "hr", "def", "decision"}));
  EXPECT_TRUE(pitching.at("decision").is_null());
  // Distinct numbers fill the fields in declared order, so the expected text shows which field
  // feeds which key: 3 is at, 7 is inning, 10 comes in and 11 goes out.
  engine::Substitution sub{3, 7, false, 1, engine::SubstitutionKind::pitcher, 10, 11, std::nullopt};
  EXPECT_EQ(json::serialize(serialize_substitution(sub)),
            R"({"at":3,"inning":7,"top":false,"team":1,"kind":"pitcher","player_in":10,)"
            R"("player_out":11,"position":null})");
}

// The whole result of one pinned game, byte for byte.
TEST(ResultJson, GoldenGame) {
  const std::string text = json::serialize(serialize_game_result(golden_game()));
  // Playing and writing the game twice tells a result that varies between runs apart from one that
  // merely differs from the file.
  EXPECT_EQ(text, json::serialize(serialize_game_result(golden_game())));
  // HM_SOURCE_DIR must be a string literal, since it is joined to the path at compile time.
  std::ifstream in(HM_SOURCE_DIR "/tests/app/sim_json/golden_game.json");
  ASSERT_TRUE(in) << "golden file missing";
  std::stringstream golden;
  golden << in.rdbuf();
  // The serialized text has no newline at its end, so newlines closing the golden file are removed
  // before the exact comparison.
  std::string expected = golden.str();
  while (!expected.empty() && expected.back() == '\n') expected.pop_back();
  EXPECT_EQ(text, expected);
}

}  // namespace
}  // namespace hm::app
