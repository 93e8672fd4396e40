#include <gtest/gtest.h>

#include "app/lib/app_error.hpp"
#include "app/rushmore/kept_rushmore.hpp"
#include "app/rushmore/rushmore_careers.hpp"
#include "engine/rushmore/rushmore_scores.hpp"
#include "tests/app/rushmore/rushmore_fixture.hpp"

namespace hm::app {
namespace {

using engine::AwardKind;
using engine::RushmoreHonor;
using engine::SeasonFinish;

class RushmoreCareersLoad : public test::RushmoreSave {};

TEST_F(RushmoreCareersLoad, SeasonsCarryTheirProgramSeasonAndOnlyTheirOwnAwards) {
  db->exec("UPDATE seasons SET finish = 'champion', conf_rank = 1, conference_id = 2 WHERE program_id = 1 AND year = 2028");
  db->exec("UPDATE seasons SET finish = 'bogus' WHERE program_id = 2 AND year = 2027");
  player(10);
  line(10, 2027, 1500, 2, 99);  // at program 2, 99 PA: not played
  line(10, 2028, 2500, 1);
  test::add_player_season(*db, {.player = 10, .year = 2026, .program = 1, .pa = 300, .war = 9000});  // no program season
  award(2028, "player_of_year", std::nullopt, 10);
  award(2028, "all_conference", 1, 10);
  award(2028, "mystery_award", std::nullopt, 10);
  award(2027, "gold_glove", 1, 10, 1);  // his 2027 line is at program 2
  player(11);
  test::add_player_season(*db, {.player = 11, .year = 2028, .program = 3, .p_outs = 45});  // NULL WAR
  test::add_player(*db, 12, 1, "SP", 2029);
  db->exec("UPDATE players SET status = 'recruit' WHERE id = 12");
  line(12, 2028, 4000);

  const engine::RushmoreCareers c = load_rushmore_careers(*db);
  ASSERT_EQ(c.seasons.size(), 3u);
  const engine::RushmoreSeason& a = c.seasons[0];
  EXPECT_EQ(a.year, 2027);
  EXPECT_EQ(a.program_id, 2);
  EXPECT_EQ(a.conference_id, 1);  // the program's own conference when the row has none
  EXPECT_DOUBLE_EQ(a.war, 1.5);
  EXPECT_FALSE(a.played);
  EXPECT_EQ(a.finish, SeasonFinish::none);
  EXPECT_TRUE(a.honors.empty());
  const engine::RushmoreSeason& b = c.seasons[1];
  EXPECT_EQ(b.conference_id, 2);
  EXPECT_TRUE(b.conference_title);
  EXPECT_EQ(b.finish, SeasonFinish::champion);
  EXPECT_TRUE(b.played);
  const std::vector<RushmoreHonor> honors = {{true, AwardKind::player_of_year, 1}, {false, AwardKind::all_conference, 1}};
  EXPECT_EQ(b.honors, honors);
  const engine::RushmoreSeason& d = c.seasons[2];
  EXPECT_EQ(d.player_id, 11);
  EXPECT_EQ(d.war, 0.0);
  EXPECT_TRUE(d.played);  // 45 outs

  EXPECT_EQ(c.players.size(), 2u);  // a recruit is no player here
  EXPECT_EQ(c.players.at(10).last_year, 2028);
  EXPECT_EQ(c.players.at(10).hs_class, 2024);
  EXPECT_FALSE(c.players.at(10).departed);
  db->exec("UPDATE players SET status = 'departed' WHERE id = 11");
  EXPECT_TRUE(load_rushmore_careers(*db).players.at(11).departed);
}

// Ids far beyond any a career makes are found all the same, beside the usual ones.
TEST_F(RushmoreCareersLoad, FarOffIdsKeepTheirSeasonsAndAwards) {
  constexpr std::int64_t kFar = std::int64_t{1} << 23;
  db->exec("INSERT INTO programs (id, conference_id, school, nickname, city, state, lat, lon, prestige, roster_limit) "
           "SELECT " + std::to_string(kFar) + ", 2, 'Far ' || school, nickname, city, state, lat, lon, prestige, "
           "roster_limit FROM programs WHERE id = 4");
  test::add_season(*db, {.program = kFar, .year = 2028});
  for (const auto& [player_id, program] : std::vector<std::pair<std::int64_t, std::int64_t>>{
           {10, kFar}, {kFar + 1, 1}, {kFar + 2, kFar}}) {
    SCOPED_TRACE(player_id);
    test::add_player(*db, player_id, program == kFar ? 4 : program, "SS", 2024);
    line(player_id, 2028, 2000, program);
    award(2028, "all_conference", 2, player_id, program);
  }
  const engine::RushmoreCareers c = load_finished_careers(*db, 2028);
  ASSERT_EQ(c.seasons.size(), 3u);
  for (const engine::RushmoreSeason& s : c.seasons) {
    SCOPED_TRACE(s.player_id);
    EXPECT_EQ(s.conference_id, s.program_id == kFar ? 2 : 1);
    ASSERT_EQ(s.honors.size(), 1u);
    EXPECT_EQ(s.honors[0].kind, AwardKind::all_conference);
    EXPECT_EQ(c.players.at(s.player_id).last_year, 2028);
  }
}

TEST_F(RushmoreCareersLoad, AnUnknownPositionIsADamagedSave) {
  player(10);
  db->exec("UPDATE players SET position = 'XX' WHERE id = 10");
  try {
    load_rushmore_careers(*db);
    FAIL() << "loaded";
  } catch (const AppError& e) {
    EXPECT_EQ(e.text(), "save file is damaged: unknown position: XX");
  }
}

TEST_F(RushmoreCareersLoad, TheCloseTakesOnlyFinishedCareersAndChoosesTheSameFaces) {
  career(10, 2500);                  // a senior of 2028
  career(11, 4000, 3);               // another program and conference
  player(12, 1, 2025);               // a junior of 2028, best of all, still playing
  line(12, 2027, 9000);
  line(12, 2028, 9000);
  player(13, 2, 2026);               // a sophomore who left
  db->exec("UPDATE players SET status = 'departed' WHERE id = 13");
  line(13, 2027, 3500, 2);
  line(13, 2028, 3500, 2);
  award(2028, "player_of_year", std::nullopt, 12);
  award(2028, "all_conference", 1, 10);
  player(14, 4, 2025);
  line(14, 2028, 7000, 4);

  const engine::RushmoreCareers all = load_rushmore_careers(*db);
  const engine::RushmoreCareers finished = load_finished_careers(*db, 2028);
  EXPECT_EQ(engine::select_rushmore_faces(finished.seasons, finished.players, 2028),
            engine::select_rushmore_faces(all.seasons, all.players, 2028));
  EXPECT_EQ(finished.players.count(12) + finished.players.count(14), 0u);
  EXPECT_EQ(finished.players.count(10) + finished.players.count(13), 2u);

  // A position no code names still tells of a damaged save, whoever holds it.
  db->exec("UPDATE players SET position = 'XX' WHERE id = 12");
  EXPECT_THROW(load_finished_careers(*db, 2028), AppError);
}

// The close's read beside the careers kept before its year's seasons were stored gives the
// whole read's careers; careers kept with a season of the year, or out of the stored order,
// are passed over for the whole read.
TEST_F(RushmoreCareersLoad, KeptCareersAndTheYearsOwnSeasonsMakeTheWholeRead) {
  player(10);                    // a senior of 2028
  player(11, 3);                 // another program and conference
  player(12, 1, 2025);           // still playing
  player(13, 2, 2026);           // a sophomore who left
  db->exec("UPDATE players SET status = 'departed' WHERE id = 13");
  player(14, 4, 2025);           // a first season in 2028
  for (const auto& [id, program] : std::vector<std::pair<std::int64_t, std::int64_t>>{{10, 1}, {11, 3}, {12, 1}, {13, 2}}) {
    line(id, 2027, 1000 * static_cast<int>(id) - 7000, program);
  }
  award(2027, "gold_glove", 2, 11, 3);
  engine::RushmoreCareers early = load_rushmore_careers(*db);
  const KeptRushmore before({}, early, 2027);
  // An id too wide for the narrow form keeps the careers as loaded; nobody plays under it.
  engine::RushmoreCareers wide_ids = early;
  wide_ids.seasons.push_back(early.seasons.back());
  wide_ids.seasons.back().player_id = std::int64_t{1} << 40;
  wide_ids.players[std::int64_t{1} << 40] = {};
  const KeptRushmore wide({}, wide_ids, 2027);
  std::swap(early.seasons.front(), early.seasons.back());
  const KeptRushmore out_of_order({}, early, 2027);

  for (const auto& [id, program] : std::vector<std::pair<std::int64_t, std::int64_t>>{{10, 1}, {11, 3}, {12, 1}, {13, 2}, {14, 4}}) {
    line(id, 2028, 500 * static_cast<int>(id), program, id == 13 ? 50 : 200);
  }
  award(2028, "all_conference", 1, 10);
  award(2028, "player_of_year", std::nullopt, 13, 2);
  const KeptRushmore after({}, load_rushmore_careers(*db), 2028);

  const engine::RushmoreCareers whole = load_finished_careers(*db, 2028);
  ASSERT_EQ(whole.seasons.size(), 6u);
  for (const auto& [name, kept] : std::vector<std::pair<const char*, const KeptRushmore*>>{
           {"before", &before}, {"wide", &wide}, {"after", &after}, {"out of order", &out_of_order}}) {
    SCOPED_TRACE(name);
    const engine::RushmoreCareers read = load_finished_careers(*db, 2028, kept);
    EXPECT_EQ(read.seasons, whole.seasons);
    EXPECT_EQ(read.players, whole.players);
  }
}

TEST_F(RushmoreCareersLoad, LatestSeasonYearIsTheLastClose) {
  EXPECT_EQ(latest_season_year(*db), 2028);
  db->exec("DELETE FROM seasons");
  EXPECT_EQ(latest_season_year(*db), std::nullopt);
}

// The current year's box lines count once the year has program seasons and until its
// player seasons are stored.
TEST_F(RushmoreCareersLoad, TheLiveYearIsValuedFromItsBoxLines) {
  player(10);
  test::add_player(*db, 11, 1, "SP", 2025);
  test::add_player(*db, 13, 2, "SS", 2025);
  for (int g = 0; g < 30; ++g) {
    const std::int64_t game = test::add_game(*db, 2029, 1, 2);
    test::add_batting(*db, {.game = game, .player = 10, .program = 1, .position = "SS", .pa = 4, .ab = 3, .h = 2,
                            .hr = 1, .bb = 1});
    test::add_batting(*db, {.game = game, .player = 13, .program = 2, .position = "SS", .pa = 4, .ab = 4, .so = 2});
    test::add_pitching(*db, {.game = game, .player = 11, .program = 1, .outs = 1, .r = 1, .er = 1, .so = 1});
  }
  EXPECT_EQ(load_rushmore_careers(*db).seasons.size(), 0u);

  for (std::int64_t program = 1; program <= 4; ++program) test::add_season(*db, {.program = program, .year = 2029});
  const engine::RushmoreCareers c = load_rushmore_careers(*db);
  ASSERT_EQ(c.seasons.size(), 3u);
  EXPECT_EQ(c.seasons[0].player_id, 10);
  EXPECT_TRUE(c.seasons[0].played);  // 120 PA
  EXPECT_GT(c.seasons[0].war, 0.5);  // far better than the other hitter
  EXPECT_LT(c.seasons[2].war, 0.0);
  EXPECT_EQ(c.seasons[1].player_id, 11);
  EXPECT_FALSE(c.seasons[1].played);  // 30 outs pitched
  EXPECT_EQ(c.players.at(10).last_year, 2029);

  line(10, 2029, 1234);  // the year is stored: its stored lines count instead
  const engine::RushmoreCareers stored = load_rushmore_careers(*db);
  ASSERT_EQ(stored.seasons.size(), 1u);
  EXPECT_DOUBLE_EQ(stored.seasons[0].war, 1.234);
}

}  // namespace
}  // namespace hm::app
