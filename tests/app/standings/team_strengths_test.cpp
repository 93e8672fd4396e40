/*
 * Checks how the unit strengths of a program are measured from its players, and how kept results
 * stay in step with the database. team_strengths serves as the fresh reference;
 * kept_team_strengths may hand back an earlier result as long as nothing was written. The optional
 * id names the user's program, whose saved lineup card replaces the staff's choices; other
 * programs are measured from what the staff would pick. save_card stores such a card for program
 * 1, with a closer chosen by the test.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include <string>
#include <utility>
#include <vector>

#include "app/db/transaction.hpp"
#include "app/lineup/game_roster.hpp"
#include "app/standings/team_strengths.hpp"
#include "engine/staff/auto_lineup.hpp"
#include "engine/staff/pitcher_rankings.hpp"
#include "tests/app/season/league_fixture.hpp"
#include "tests/support/save_fixtures.hpp"

namespace hm::app {
namespace {

using engine::TeamStrength;

// The map type in hm::app has the same name, so inside this namespace the bare name means the
// fixture and the map is written app::TeamStrengths.
class TeamStrengths : public ::testing::Test {
 protected:
  void SetUp() override {
    db_ = test::memory_save_at_version(43);
    test::LeagueShape shape;
    shape.conference_sizes = {4};
    test::build_league(*db_, shape);
  }

  // Saves program 1's card: the staff's lineup and rotation, the given closer (a pitcher
  // index) and no setup man.
  void save_card(std::size_t closer) {
    const engine::GameRoster roster = load_rostered_players(*db_, 1).at(1);
    SQLite::Statement row(*db_,
                          "INSERT INTO lineup_cards (program_id, kind, slot, player_id, position) "
                          "VALUES (1, ?1, ?2, ?3, ?4)");
    auto put = [&](const char* kind, int slot, std::int64_t player, const char* pos) {
      row.bind(1, kind);
      row.bind(2, slot);
      row.bind(3, player);
      // Resetting the statement keeps its bindings, so a missing position has to be bound as NULL;
      // otherwise rotation rows would carry the last batter's position.
      if (pos) row.bind(4, pos); else row.bind(4);
      row.exec();
      row.reset();
    };
    const auto lineup = engine::auto_lineup(roster.hitters).value();
    for (std::size_t i = 0; i < lineup.size(); ++i) {
      // The lineup holds indices into roster.hitters, so they are turned into player ids before
      // saving. The temporary string lives until put returns, by which time the row has been
      // written.
      put("order", static_cast<int>(i), roster.hitters[lineup[i].hitter].id,
          std::string(engine::position_code(lineup[i].position)).c_str());
    }
    const auto rotation = engine::pick_rotation(roster.pitchers);
    for (std::size_t i = 0; i < rotation.size(); ++i) {
      put("rotation", static_cast<int>(i), roster.pitchers[rotation[i]].id, nullptr);
    }
    put("closer", 0, roster.pitchers[closer].id, nullptr);
  }

  std::unique_ptr<SQLite::Database> db_;
};

TEST_F(TeamStrengths, EveryRosteredProgramAndTwentiesForShortRosters) {
  auto all = team_strengths(*db_, std::nullopt);
  ASSERT_EQ(all.size(), 4u);
  for (const auto& [id, s] : all) {
    EXPECT_GT(s.lineup, 20.0);
    EXPECT_LT(s.lineup, 80.0);
  }
  // Program 2 keeps eight hitters, program 3 loses its pitchers, program 4 everybody.
  db_->exec(
      "UPDATE players SET status = 'departed' WHERE program_id = 2 AND position NOT IN "
      "('SP', 'RP') AND id NOT IN (SELECT id FROM players WHERE program_id = 2 AND position "
      "NOT IN ('SP', 'RP') ORDER BY id LIMIT 8)");
  db_->exec("UPDATE players SET status = 'departed' WHERE program_id = 3 AND position IN ('SP', 'RP')");
  db_->exec("UPDATE players SET status = 'departed' WHERE program_id = 4");
  all = team_strengths(*db_, std::nullopt);
  ASSERT_EQ(all.size(), 3u);
  // With one hitter short of nine, or no pitcher at all, every unit falls to 20, even those the
  // roster could still fill. Program 4 has nobody and drops out of the map.
  EXPECT_EQ(all.at(2), (TeamStrength{20, 20, 20, 20}));
  EXPECT_EQ(all.at(3), (TeamStrength{20, 20, 20, 20}));
  EXPECT_FALSE(all.contains(4));
}

TEST_F(TeamStrengths, OnlyTheUserProgramIsMeasuredFromItsSavedCard) {
  const engine::GameRoster roster = load_rostered_players(*db_, 1).at(1);
  const auto rotation = engine::pick_rotation(roster.pitchers);
  const std::vector<std::size_t> bullpen = engine::rank_bullpen(roster.pitchers, rotation);
  ASSERT_GE(bullpen.size(), 6u);
  const TeamStrength staff = team_strengths(*db_, std::nullopt).at(1);

  // The weakest reliever as closer moves to the front of the bullpen.
  const std::size_t worst = bullpen.back();
  save_card(worst);
  std::vector<std::size_t> relievers = {worst};
  // A ranking of [a, b, c] becomes [c, a, b]: the closer goes first and the rest keep their order.
  relievers.insert(relievers.end(), bullpen.begin(), bullpen.end() - 1);
  const auto lineup = engine::auto_lineup(roster.hitters).value();
  const TeamStrength expected =
      engine::lineup_strength(roster.hitters, lineup, roster.pitchers, rotation, relievers);

  // The card is already saved here, yet without a user program it has no effect.
  EXPECT_EQ(team_strengths(*db_, std::nullopt).at(1), staff);
  const auto with_user = team_strengths(*db_, 1);
  EXPECT_EQ(with_user.at(1), expected);
  EXPECT_LT(with_user.at(1).bullpen, staff.bullpen);
  EXPECT_EQ(with_user.at(1).lineup, staff.lineup);
  // Another user program: program 1 back to the staff's measure.
  EXPECT_EQ(team_strengths(*db_, 2).at(1), staff);
}

// Entries in iteration order, so a kept map is checked for the order of a fresh one too.
std::vector<std::pair<std::int64_t, TeamStrength>> in_order(const app::TeamStrengths& m) {
  return {m.begin(), m.end()};
}

TEST_F(TeamStrengths, KeptStrengthsMatchAFreshMeasureAfterEveryKindOfWrite) {
  // The weakest reliever as closer makes the card's measure differ from the staff's, so a result
  // kept for one choice of user and handed out for the other would show.
  save_card(engine::rank_bullpen(load_rostered_players(*db_, 1).at(1).pitchers,
                                 engine::pick_rotation(load_rostered_players(*db_, 1).at(1).pitchers))
                .back());
  const std::int64_t hitter = load_rostered_players(*db_, 1).at(1).hitters.front().id;
  const std::int64_t pitcher = load_rostered_players(*db_, 2).at(2).pitchers.front().id;
  const std::string h = std::to_string(hitter);
  const std::string p = std::to_string(pitcher);
  // These run in order on one database and build on each other: the pitcher leaves program 2 and
  // then signs with 3, and the hitter joins 2 after changing position.
  const std::vector<std::pair<const char*, std::string>> writes = {
      {"a hitter develops", "UPDATE players SET contact = contact + 40, power = power + 30 WHERE id = " + h},
      {"a pitcher develops", "UPDATE players SET fastball = fastball + 50, stamina = stamina - 20 WHERE id = " + p},
      {"a hitter moves position",
       "UPDATE players SET position = CASE position WHEN 'DH' THEN 'LF' ELSE 'DH' END WHERE id = " + h},
      {"a player leaves", "UPDATE players SET status = 'departed' WHERE id = " + p},
      {"a recruit signs", "UPDATE players SET status = 'rostered', program_id = 3 WHERE id = " + p},
      {"the user's card changes", "DELETE FROM lineup_cards WHERE kind = 'closer'"},
      {"a player changes program", "UPDATE players SET program_id = 2 WHERE id = " + h},
      {"a program loses everybody", "UPDATE players SET status = 'departed' WHERE program_id = 4"},
  };
  for (const std::optional<std::int64_t> user : {std::optional<std::int64_t>(), std::optional<std::int64_t>(1)}) {
    SCOPED_TRACE(user ? "user program 1" : "no user program");
    auto first = kept_team_strengths(*db_, user);
    EXPECT_EQ(in_order(*first), in_order(team_strengths(*db_, user)));
    // This compares the returned handles, not the entries: a second call with no write in between
    // must give back the same result.
    EXPECT_EQ(kept_team_strengths(*db_, user), first) << "kept while nothing is written";
  }
  for (const auto& [what, sql] : writes) {
    SCOPED_TRACE(what);
    // Fills the kept result before the write, so that there is something out of date to be caught.
    const auto before = kept_team_strengths(*db_, 1);
    db_->exec(sql);
    // Both choices are asked for after each write, since deleting the closer changes the user's
    // measure but not the staff's.
    for (const std::optional<std::int64_t> user : {std::optional<std::int64_t>(1), std::optional<std::int64_t>()}) {
      const auto kept = kept_team_strengths(*db_, user);
      EXPECT_EQ(in_order(*kept), in_order(team_strengths(*db_, user)));
      EXPECT_EQ(kept_team_strengths(*db_, user), kept);
    }
    EXPECT_NE(kept_team_strengths(*db_, 1), before);
  }

  // Inside a transaction nothing is trusted or kept: a write there shows at once.
  const auto outside = kept_team_strengths(*db_, std::nullopt);
  {
    Transaction tx(*db_);
    db_->exec("UPDATE players SET eye = eye + 90 WHERE program_id = 1");
    const auto inside = kept_team_strengths(*db_, std::nullopt);
    EXPECT_EQ(in_order(*inside), in_order(team_strengths(*db_, std::nullopt)));
    // Shows that the write really moves the strengths; otherwise the check above would pass on an
    // outdated result too.
    EXPECT_NE(in_order(*inside), in_order(*outside));
  }  // rolled back
  // A result kept from inside the transaction would describe data the rollback removed, and would
  // fail here.
  EXPECT_EQ(in_order(*kept_team_strengths(*db_, std::nullopt)), in_order(*outside));
}

}  // namespace
}  // namespace hm::app
