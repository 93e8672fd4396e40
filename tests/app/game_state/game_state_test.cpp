/*
 * Checks the game state reply against small saves held in memory, both as the JSON from
 * build_game_state and as the struct from load_game_state. Each test fills its own SeasonSave
 * through the helpers or raw SQL and then reads the state back. Together they pin the key order,
 * the week worked out from the next game day, which fields go null, and the error text for a
 * damaged game row.
 */
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "app/game_state/game_state.hpp"
#include "app/lib/app_error.hpp"
#include "app/save/rules_store.hpp"
#include "tests/app/game_state/season_save.hpp"

namespace hm::app {
namespace {

namespace json = boost::json;
using test::SeasonSave;

// Order matters here: keys_of keeps the order of the reply, so a moved key fails the comparison
// just as a missing one does.
const std::vector<std::string> kKeys = {
    "naming",  "save_id",         "name",           "year",         "phase",
    "user_program_id", "transfers_enabled", "next_day", "week",     "can_advance",
    "recruiting_week", "signing_wave", "game_day",   "standing",    "promotion"};

std::vector<std::string> keys_of(const json::object& o) {
  std::vector<std::string> keys;
  for (const auto& m : o) keys.emplace_back(m.key());
  return keys;
}

TEST(GameState, NewSaveBeforeAProgramIsChosen) {
  SeasonSave save;
  json::value reply = build_game_state(save.db(), "fixture-save");
  EXPECT_EQ(keys_of(reply.as_object()), kKeys);
  // The naming object is copied from the reply itself, so this check fixes the exact text of
  // everything except the names.
  EXPECT_EQ(json::serialize(reply),
            R"({"naming":)" + json::serialize(reply.at("naming")) +
                R"(,"save_id":"fixture-save","name":"Fixture","year":2027,"phase":"preseason",)"
            R"("user_program_id":null,"transfers_enabled":false,"next_day":null,"week":null,)"
            R"("can_advance":false,"recruiting_week":0,"signing_wave":0,"game_day":null,)"
            R"("standing":null,"promotion":0})");
}

TEST(GameState, NamingIsTheSavesThirteenNames) {
  SeasonSave save;
  json::object s = build_game_state(save.db(), "x").as_object();
  const json::object& naming = s.at("naming").as_object();
  EXPECT_EQ(naming.size(), 13u);
  EXPECT_EQ(naming.at("playoff").as_string(), "National Tournament");

  // The names follow the universe stored in the save, so changing that one column changes the next
  // reply.
  save.db().exec("UPDATE game SET universe = 'Real World 2027'");
  s = build_game_state(save.db(), "x").as_object();
  EXPECT_EQ(s.at("naming").at("playoff").as_string(), "NCAA Tournament");
}

TEST(GameState, MidSeasonWithAManagedGameToday) {
  SeasonSave save;
  save.set_user(3);
  save.set_phase("regular_season");
  // A stored 2 must still come out as true, which shows the column is not compared with 1.
  save.db().exec("UPDATE game SET transfers_enabled = 2, signing_wave = 4, recruiting_week = 0");
  // Day 8 has a score and day 9 has none, so the next day is 9 and the week is 9 / 7 + 1 = 2. The
  // unplayed regular game also keeps can_advance false.
  save.add_game(8, 3, 4, {{2, 1}});
  std::int64_t today = save.add_game(9, 4, 3, std::nullopt, "regular", std::nullopt, true);
  store_rules(save.db(), Rules{.promotion = 2});
  json::object s = build_game_state(save.db(), "x").as_object();
  EXPECT_EQ(keys_of(s), kKeys);
  EXPECT_EQ(s.at("user_program_id").as_int64(), 3);
  EXPECT_EQ(s.at("phase").as_string(), "regular_season");
  EXPECT_TRUE(s.at("transfers_enabled").as_bool());
  EXPECT_EQ(s.at("next_day").as_int64(), 9);
  EXPECT_EQ(s.at("week").as_int64(), 2);
  EXPECT_FALSE(s.at("can_advance").as_bool());
  EXPECT_EQ(s.at("signing_wave").as_int64(), 4);
  EXPECT_EQ(json::serialize(s.at("game_day")), R"({"game_id":)" + std::to_string(today) + R"(,"started":false})");
  EXPECT_TRUE(s.at("standing").is_null());
  EXPECT_EQ(s.at("promotion").to_number<int>(), 2);
}

TEST(GameState, WeekOfTheNextDay) {
  // The pairs sit on both sides of the week boundaries: the week is day / 7 + 1 in whole numbers,
  // so day 6 gives 1, day 7 gives 2 and day 62 gives 8 + 1 = 9.
  const std::pair<int, int> cases[] = {{0, 1}, {6, 1}, {7, 2}, {13, 2}, {14, 3}, {62, 9}};
  for (auto [day, week] : cases) {
    SCOPED_TRACE(day);
    SeasonSave save;
    save.add_game(day, 1, 2);
    GameState s = load_game_state("x", save.db());
    EXPECT_EQ(s.next_day, day);
    EXPECT_EQ(s.week, week);
  }
}

TEST(GameState, PostseasonStandingAndReadiness) {
  SeasonSave save;
  save.set_user(1);
  save.set_phase("postseason");
  // The only game is already played, so there is no next day and hence no week.
  save.add_game(50, 1, 2, {{5, 0}});
  save.add_bracket("final", "series", {1, 2}, 1);
  GameState s = load_game_state("x", save.db());
  EXPECT_EQ(s.standing, Standing::champion);
  EXPECT_TRUE(s.can_advance);
  EXPECT_EQ(s.next_day, std::nullopt);
  EXPECT_EQ(s.week, std::nullopt);
  EXPECT_EQ(serialize_game_state(s).at("standing").as_string(), "champion");
}

TEST(GameState, RecruitingProgress) {
  SeasonSave save;
  save.set_user(1);
  save.set_phase("recruiting");
  save.set_recruiting_week(6);
  GameState s = load_game_state("x", save.db());
  EXPECT_EQ(s.recruiting_week, 6);
  EXPECT_TRUE(s.can_advance);
}

TEST(GameState, FailuresNameTheirCause) {
  // A load that succeeds yields "no error", so the text comparison fails with a readable message.
  auto error_of = [](SeasonSave& save) {
    try {
      load_game_state("x", save.db());
    } catch (const AppError& e) {
      return e.text();
    }
    return std::string("no error");
  };
  {
    SeasonSave save;
    save.db().exec("DELETE FROM game");
    EXPECT_EQ(error_of(save), "save file is damaged: missing game row");
  }
  {
    SeasonSave save;
    save.set_phase("offseason");
    EXPECT_EQ(error_of(save), "save file is damaged: unknown phase 'offseason'");
  }
  {
    SeasonSave save;
    save.db().exec("UPDATE game SET rules = '{\"promotion\":-1}'");
    // rfind with position 0 tests for a prefix; the wording after it is left open.
    EXPECT_EQ(error_of(save).rfind("save file is damaged: league rules: ", 0), 0u) << error_of(save);
  }
  {
    SeasonSave save;
    save.db().exec("UPDATE game SET naming = '{\"bogus\":\"x\"}'");
    EXPECT_EQ(error_of(save).rfind("save file is damaged: unknown field `bogus`", 0), 0u) << error_of(save);
  }
}

}  // namespace
}  // namespace hm::app
