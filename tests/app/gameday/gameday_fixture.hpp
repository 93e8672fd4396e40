// A small league in the regular season with the user at program 1, and helpers to call
// the Game Day commands on it.
#pragma once

#include <string>

#include <SQLiteCpp/SQLiteCpp.h>
#include <boost/json.hpp>
#include <gtest/gtest.h>

#include "app/lib/session.hpp"
#include "app/season/ensure_regular_season.hpp"
#include "tests/app/season/league_fixture.hpp"
#include "tests/app/season/season_fixture_util.hpp"
#include "tests/support/call.hpp"
#include "tests/support/fake_platform.hpp"
#include "tests/support/save_fixtures.hpp"

namespace hm::test {

// Test base that sends commands by name through a session, as JSON text in and out. SetUp opens
// the league as that session's save, and the helpers either expect success and parse the reply or
// expect failure and return its text.
class GameDayLeague : public ::testing::Test {
 protected:
  void SetUp() override {
    auto owned = memory_save_at_version(43);
    LeagueShape shape;
    shape.conference_sizes = {4, 4};
    build_league(*owned, shape);
    // The season is created before the phase and user are set by hand.
    app::ensure_regular_season(*owned);
    owned->exec("UPDATE game SET phase = 'regular_season', user_program_id = 1");
    // The raw pointer is taken before ownership moves into the session; it stays valid for as long
    // as the session keeps this save open.
    db = owned.get();
    session.open.emplace(app::OpenSave{"gameday", std::move(owned), {}});
  }

  Answer run(const std::string& name, const std::string& args = "{}") {
    return call(session, platform, name, args);
  }
  boost::json::value ok(const std::string& name, const std::string& args = "{}") {
    const Answer a = run(name, args);
    EXPECT_TRUE(a.ok) << name << " " << args << ": " << a.text;
    last_text = a.text;
    // On failure the test is marked failed and a null value comes back, so a caller that goes on
    // to use at() will throw.
    return a.ok ? boost::json::parse(a.text) : boost::json::value();
  }
  std::string error(const std::string& name, const std::string& args = "{}") {
    const Answer a = run(name, args);
    EXPECT_FALSE(a.ok) << name << " " << args << " answered " << a.text.substr(0, 200);
    return a.text;
  }

  // play_next_game, then start_game with no pick: the game's first decision.
  boost::json::value start() {
    // The order is required: start_game answers "no game today" until play_next_game has reached a
    // day with a game for the user.
    ok("play_next_game");
    return ok("start_game", R"({"pick":{"starter":null,"order":null}})");
  }
  std::string stored_actions() {
    // Expects a row in live_games, and execAndGet throws when there is none.
    return db->execAndGet("SELECT actions FROM live_games").getString();
  }
  std::int64_t live_rows() { return count(*db, "SELECT COUNT(*) FROM live_games"); }
  boost::json::value sim(const std::string& until) {
    return ok("game_sim", R"({"until":")" + until + R"("})");
  }
  boost::json::value act(const std::string& action) {
    return ok("game_action", R"({"action":)" + action + "}");
  }

  std::string last_text;  // the reply text of the last ok()
  app::Session session;
  FakePlatform platform{std::nullopt};
  SQLite::Database* db = nullptr;
};

}  // namespace hm::test
