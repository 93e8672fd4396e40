// The statistics fixture's four programs (1 and 2 in conference 1, 3 and 4 in conference 2)
// in a session, the game in 2029 with program 1 as the user's and coach 50 as its head
// coach, 2027 and 2028 closed for every program; writers for careers.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <SQLiteCpp/SQLiteCpp.h>
#include <boost/json.hpp>

#include "app/lib/session.hpp"
#include "app/rushmore/rushmore_step.hpp"
#include "tests/app/profile/award_year_fixture.hpp"
#include "tests/support/call.hpp"
#include "tests/support/fake_platform.hpp"
#include "tests/support/history_fixtures.hpp"
#include "tests/support/stats_fixtures.hpp"

namespace hm::test {

class RushmoreSave : public ::testing::Test {
 protected:
  void SetUp() override {
    auto owned = stats_save(2029);
    db = owned.get();
    session.open.emplace(app::OpenSave{"rushmore", std::move(owned), {}});
    db->exec("UPDATE game SET user_program_id = 1");
    db->exec("INSERT INTO coaches (id, program_id, first_name, last_name, role, recruiting) "
             "VALUES (50, 1, 'Casey', 'Coach', 'head', 50)");
    for (std::int64_t year : {2027, 2028}) {
      for (std::int64_t program = 1; program <= 4; ++program) add_season(*db, {.program = program, .year = year});
    }
  }

  // A rostered hitter whose career ends with the 2028 season.
  void player(std::int64_t id, std::int64_t program = 1, std::int64_t hs_class = 2024) {
    add_player(*db, id, program, "SS", hs_class);
  }
  // A season line with WAR in thousandths.
  void line(std::int64_t player, std::int64_t year, int war, std::int64_t program = 1, int pa = 200) {
    add_player_season(*db, {.player = player, .year = year, .program = program, .pa = pa, .war = war});
  }
  // A senior of 2028 with two seasons at the program, `war` thousandths each.
  void career(std::int64_t id, int war, std::int64_t program = 1) {
    player(id, program);
    line(id, 2027, war, program);
    line(id, 2028, war, program);
  }
  void award(std::int64_t year, const std::string& kind, std::optional<std::int64_t> conference, std::int64_t player,
             std::int64_t program = 1) {
    add_award(*db, year, kind, conference, player, program);
  }

  app::RushmoreCandidates carve(std::int64_t year) { return app::refresh_rushmore_faces(*db, year); }

  boost::json::value ok(std::string_view command, const std::string& args = "{}") {
    const Answer a = call(session, platform, command, args);
    EXPECT_TRUE(a.ok) << command << ": " << a.text;
    return a.ok ? boost::json::parse(a.text) : boost::json::value();
  }
  std::string error(std::string_view command, const std::string& args = "{}") {
    const Answer a = call(session, platform, command, args);
    EXPECT_FALSE(a.ok) << command << ": " << a.text;
    return a.text;
  }
  std::string rows(const std::string& sql) { return rows_text(*db, sql); }

  app::Session session;
  FakePlatform platform{std::nullopt};
  SQLite::Database* db = nullptr;
};

}  // namespace hm::test
