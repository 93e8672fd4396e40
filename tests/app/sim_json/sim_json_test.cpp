#include <fstream>
#include <sstream>

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include "app/sim_json/action_json.hpp"
#include "app/sim_json/json_read.hpp"
#include "app/sim_json/result_json.hpp"
#include "app/sim_json/side_json.hpp"
#include "engine/sim/game.hpp"
#include "tests/support/sim_fixtures.hpp"

namespace hm::app {
namespace {

namespace json = boost::json;
using engine::Action;
using engine::PlayCall;

std::vector<std::string> keys(const json::value& v) {
  std::vector<std::string> out;
  for (const auto& kv : v.as_object()) out.emplace_back(kv.key());
  return out;
}

engine::GameResult golden_game() {
  const engine::Side away = test::average_side(100, 52, 48);
  const engine::Side home = test::average_side(200, 48, 52);
  engine::Rng rng(engine::seed_hash(0x5eed2027, engine::tags::game_sim, 1));
  return engine::simulate_game(away, home, true, rng);
}

TEST(SideJson, RoundTripsThroughText) {
  engine::Side side = test::average_side(7, 51.3, 47.9);
  side.lineup[2].hitter.ratings[engine::HitterRating::speed] = 0.1 + 0.2;
  side.bullpen[0].readiness = {74, 4000000000u, 3, true, false, false, 2, 1};
  side.lineup[4].position = engine::Position::B2;
  const std::string text = json::serialize(serialize_side(side));
  EXPECT_EQ(read_side(json::parse(text)), side);
}

TEST(SideJson, KeysInDeclaredOrder) {
  const engine::Side side = test::average_side(1);
  const json::value v = serialize_side(side);
  EXPECT_EQ(keys(v), (std::vector<std::string>{"lineup", "starter", "bullpen", "bench"}));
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

TEST(SideJson, ReadsRecordsAsArraysAndSkipsUnknownKeys) {
  const json::value hitter = json::parse(
      R"({"extra": 1, "condition": 90, "ratings": [50,50,50,50,50,50,50,60.5], "bats": "S",
          "listed": "SS", "id": -4})");
  const engine::Hitter h = read_hitter(hitter);
  EXPECT_EQ(h.id, -4);
  EXPECT_EQ(h.bats, engine::Hand::S);
  EXPECT_EQ(h.ratings[7], 60.5);
  EXPECT_EQ(read_hitter(json::parse(R"([-4, "SS", "S", [50,50,50,50,50,50,50,60.5], 90])")), h);
  EXPECT_EQ(read_position(json::parse(R"({"CF": null})")), engine::Position::CF);
}

TEST(SideJson, RejectsMalformedRecords) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {R"({"id": 1, "listed": "SS", "bats": "R", "ratings": [50,50,50,50,50,50,50]})",
       "hitter: missing key condition"},
      {R"({"id": 1, "listed": "SS", "bats": "R", "ratings": [50,50,50,50,50,50,50], "condition": 9})",
       "ratings: expected 8 values, found 7"},
      {R"({"id": 1.5, "listed": "SS", "bats": "R", "ratings": [50,50,50,50,50,50,50,50], "condition": 9})",
       "id: expected a 64-bit integer"},
      {R"({"id": 1, "listed": "SS", "bats": "R", "ratings": [50,50,50,50,50,50,50,50], "condition": 256})",
       "condition: 256 is out of range"},
      {R"({"id": 1, "listed": "ss", "bats": "R", "ratings": [50,50,50,50,50,50,50,50], "condition": 9})",
       "position: unknown code `ss`, expected one of `C`, `1B`, `2B`, `SS`, `3B`, `LF`, `CF`, "
       "`RF`, `DH`, `SP`, `RP`"},
      {R"([1, "SS", "R", [50,50,50,50,50,50,50,50]])", "hitter: expected 5 values, found 4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      read_hitter(json::parse(c.text));
      ADD_FAILURE() << "read";
    } catch (const SimJsonError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST(ActionJson, EveryKindRoundTrips) {
  const Action actions[] = {Action::pitcher(5),          Action::pinch_hit(-6),
                            Action::pinch_run(2, 7),     Action::defense(8, 9),
                            Action::switch_positions(10, 11), Action::make_call(PlayCall::steal),
                            Action::staff()};
  const std::string text = json::serialize(serialize_actions({std::begin(actions), std::end(actions)}));
  EXPECT_EQ(text,
            R"([{"kind":"pitcher","id":5},{"kind":"pinch_hit","id":-6},)"
            R"({"kind":"pinch_run","base":2,"id":7},{"kind":"defense","id":8,"out":9},)"
            R"({"kind":"switch","a":10,"b":11},{"kind":"call","call":"steal"},{"kind":"staff"}])");
  EXPECT_EQ(read_actions(json::parse(text)), (std::vector<Action>{std::begin(actions), std::end(actions)}));
}

TEST(ActionJson, OtherAcceptedForms) {
  EXPECT_EQ(read_action(json::parse(R"({"id": 3, "kind": "pitcher", "note": "x"})")), Action::pitcher(3));
  EXPECT_EQ(read_action(json::parse(R"(["pinch_run", 1, 4])")), Action::pinch_run(1, 4));
  EXPECT_EQ(read_action(json::parse(R"({"kind": "call", "call": 3})")), Action::make_call(PlayCall::walk));
  EXPECT_EQ(read_action(json::parse(R"({"kind": "staff", "id": 3})")), Action::staff());
  EXPECT_THROW(read_action(json::parse(R"({"id": 3})")), SimJsonError);
  EXPECT_THROW(read_action(json::parse(R"({"kind": "pinch_run", "id": 3, "base": -1})")), SimJsonError);
  EXPECT_THROW(read_action(json::parse(R"({"kind": "bunt"})")), SimJsonError);
}

TEST(ResultJson, PlaysAndLinesHaveTheirKeysAndNulls) {
  const engine::GameResult r = golden_game();
  const json::value plays = serialize_plays(r.plays);
  EXPECT_EQ(keys(plays.at(0)), (std::vector<std::string>{"inning", "top", "batter", "pitcher",
                                                          "event", "outs", "runs", "bases",
                                                          "pitches", "zone", "moves"}));
  EXPECT_EQ(read_plays(plays), r.plays);
  const json::value line = serialize_batting_line(r.away_batting.at(0));
  EXPECT_EQ(keys(line), (std::vector<std::string>{"player_id", "position", "entered", "pa", "ab",
                                                  "r", "h", "doubles", "triples", "hr", "rbi", "bb",
                                                  "so", "hbp", "sb", "cs", "sf", "sh", "fo", "po",
                                                  "a", "e", "oaa", "rng", "arm", "frm", "fld"}));
  EXPECT_TRUE(line.at("entered").is_null());
  const json::value pitching = serialize_pitching_line(r.home_pitching.at(0));
  EXPECT_EQ(keys(pitching), (std::vector<std::string>{"player_id", "started", "outs", "bf",
                                                      "pitches", "h", "r", "er", "bb", "so", "hbp",
                                                      "hr", "def", "decision"}));
  EXPECT_TRUE(pitching.at("decision").is_null());
  engine::Substitution sub{3, 7, false, 1, engine::SubstitutionKind::pitcher, 10, 11, std::nullopt};
  EXPECT_EQ(json::serialize(serialize_substitution(sub)),
            R"({"at":3,"inning":7,"top":false,"team":1,"kind":"pitcher","player_in":10,)"
            R"("player_out":11,"position":null})");
}

// The whole result of one pinned game, byte for byte.
TEST(ResultJson, GoldenGame) {
  const std::string text = json::serialize(serialize_game_result(golden_game()));
  EXPECT_EQ(text, json::serialize(serialize_game_result(golden_game())));
  std::ifstream in(HM_SOURCE_DIR "/tests/app/sim_json/golden_game.json");
  ASSERT_TRUE(in) << "golden file missing";
  std::stringstream golden;
  golden << in.rdbuf();
  std::string expected = golden.str();
  while (!expected.empty() && expected.back() == '\n') expected.pop_back();
  EXPECT_EQ(text, expected);
}

}  // namespace
}  // namespace hm::app
