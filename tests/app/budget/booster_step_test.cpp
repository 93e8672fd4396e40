/*
 * Closes the 2027 season for the boosters and checks what the step leaves in the boosters table,
 * then calls the helpers behind it directly. Season rows go in first, because the step passes over
 * a program that has none; boosters follow, and step() runs the update. Some outcomes depend on
 * chance, so those tests accept either result or a range instead of one exact row. The later tests
 * cover the filter for former players, the generated boosters and the error for a damaged
 * position.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/budget/booster_maker.hpp"
#include "app/budget/booster_step.hpp"
#include "app/budget/budget_steps.hpp"
#include "app/save/game_row.hpp"
#include "engine/rng.hpp"
#include "tests/app/budget/budget_fixture.hpp"

namespace hm::test {
namespace {

class BoosterStep : public BudgetFixture {
 protected:
  void SetUp() override {
    BudgetFixture::SetUp();
    // Runs after the base SetUp, which leaves the game in the budget phase.
    db->exec("UPDATE game SET phase = 'postseason_wrap'");
  }
  // Writes a 2027 row. The conference record and both prestige values are fixed, so tests vary
  // just the record, the conference rank and the finish.
  void season(std::int64_t program, int w, int l, int conf_rank, const std::string& finish) {
    db->exec("INSERT INTO seasons (program_id, year, w, l, conf_w, conf_l, conf_rank, finish, prestige_before, "
             "prestige_after) VALUES (" + std::to_string(program) + ", 2027, " + std::to_string(w) + ", " +
             std::to_string(l) + ", 0, 0, " + std::to_string(conf_rank) + ", '" + finish + "', 50, 50)");
  }
  // The game row is loaded afresh at each call, so changes a test made by SQL beforehand are seen.
  void step(const app::RushmoreCandidates& candidates = {}) {
    app::update_boosters(*db, app::load_game_row(*db), candidates);
  }
  // Adds a departed shortstop with one player_seasons row for each year from first to last, both
  // included. The shared last name lets a test find all these players with one query.
  std::int64_t player_with_seasons(std::int64_t program, int first, int last) {
    const std::int64_t id = add_player(program, "SS", 500, "Alum", "Al", first - 1, "departed");
    for (int y = first; y <= last; ++y) {
      db->exec("INSERT INTO player_seasons (player_id, year, program_id) VALUES (" + std::to_string(id) + ", " +
               std::to_string(y) + ", " + std::to_string(program) + ")");
    }
    return id;
  }
};

TEST_F(BoosterStep, EnthusiasmFollowsTheSeasonAndTheWish) {
  season(1, 25, 25, 3, "none");
  const std::int64_t sour = add_booster(1, 10'000, 10, "postseason");  // 10 + 0 - 4 + 0
  const std::int64_t fan = add_booster(1, 10'000, 95, "wins:20");      // 95 + 0 + 15: capped
  const std::int64_t odd = add_booster(1, 10'000, 50, "nonsense");     // read as postseason: 46
  step();
  // Packs two columns into one number so that a single scalar query checks both: 6 now and 10
  // before give 6010. It stays readable because the prior value is below 1000.
  auto enthusiasm = [&](std::int64_t id) {
    return scalar("SELECT enthusiasm * 1000 + prior_enthusiasm FROM boosters WHERE id = " + std::to_string(id));
  };
  EXPECT_EQ(enthusiasm(sour), 6 * 1000 + 10);
  EXPECT_EQ(enthusiasm(fan), 100 * 1000 + 95);
  EXPECT_EQ(enthusiasm(odd), 46 * 1000 + 50);
  // Whoever stayed and saw his wish met has it recorded and a new one; whoever left keeps his.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM boosters WHERE id = " + std::to_string(fan) +
                   " AND ((program_id = 1 AND met_wish = 'wins:20' AND met_year = 2027) OR "
                   "(program_id IS NULL AND left_program = 1 AND left_year = 2027 AND wish = 'wins:20'))"),
            1);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM boosters WHERE id = " + std::to_string(odd) +
                   " AND (wish = 'postseason' OR program_id IS NULL)"),
            1);
}

TEST_F(BoosterStep, TitlesDeepRunsAndMissingSeasons) {
  // Three programs matter here: program 2 with a title season, program 3 with no season, and the
  // fixture's own, which has no season either.
  add_program(2, "Champs U", 1, 80);
  add_program(3, "Idle U", 1, 80);
  season(2, 45, 15, 1, "champion");
  const std::int64_t omaha = add_booster(2, 10'000, 60, "cws");    // 60 + 8 + 15 + 20
  // This booster and the next differ in nothing but the wish, so the gap between 63 and 44 below
  // comes from the wish alone. Conference rank 1 is what meets this one.
  const std::int64_t title = add_booster(2, 10'000, 20, "conference_title");
  const std::int64_t project = add_booster(2, 10'000, 20, "project:stadium");  // never met at the close
  const std::int64_t idle = add_booster(3, 10'000, 10, "postseason");
  step();
  // The sum is 103, cut to the ceiling of 100.
  EXPECT_EQ(scalar("SELECT enthusiasm FROM boosters WHERE id = " + std::to_string(omaha)), 100);
  EXPECT_EQ(scalar("SELECT enthusiasm FROM boosters WHERE id = " + std::to_string(title)), 63);
  EXPECT_EQ(scalar("SELECT enthusiasm FROM boosters WHERE id = " + std::to_string(project)), 44);
  // A program without a season row for the year is untouched, and gets nobody new.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM boosters WHERE id = " + std::to_string(idle) +
                   " AND enthusiasm = 10 AND prior_enthusiasm IS NULL AND program_id = 3"),
            1);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM boosters WHERE program_id = 3"), 1);
}

TEST_F(BoosterStep, NoArrivalsAtTheCap) {
  // The division drops its remainder: 20 / 8 is 2, plus 2 makes 4.
  db->exec("UPDATE programs SET prestige = 20 WHERE id = 1");  // cap 20 / 8 + 2 = 4
  season(1, 40, 10, 1, "champion");
  // Eight boosters are twice the cap. Their high enthusiasm and an easily met wish go with a title
  // season, so the program should still be full when arrivals are considered.
  for (int i = 0; i < 8; ++i) add_booster(1, 10'000, 90, "wins:1");
  step();
  // Arrivals join in the year after the season that closed, hence 2028.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM boosters WHERE joined_year = 2028"), 0);
}

// Every program with room draws its arrivals; former players come from its own eligible
// candidates, each at most once in the save.
TEST_F(BoosterStep, ArrivalsIncludeFormerPlayers) {
  app::RushmoreCandidates candidates;
  std::set<std::int64_t> eligible;
  std::set<std::int64_t> ineligible;
  // Thirty programs give enough draws for the bounds on arrivals below to hold and for former
  // players to turn up among them.
  for (std::int64_t p = 2; p <= 31; ++p) {
    add_program(p, "School " + std::to_string(p), 1, 99);
    season(p, 40, 20, 2, "super");
    const std::int64_t a = player_with_seasons(p, 2015, 2018);
    const std::int64_t b = player_with_seasons(p, 2016, 2019);
    const std::int64_t recent = player_with_seasons(p, 2020, 2023);  // gone only four seasons
    const std::int64_t brief = player_with_seasons(p, 2010, 2010);
    eligible.insert({a, b});
    ineligible.insert({recent, brief});
    // Each list mixes two candidates who qualify with two who don't. The last one sits exactly on
    // the lower limits of 3.0 and 0.45, which count as enough.
    candidates.programs[p] = {{a, 9.0, 4, 2015, 2018, 0.9}, {recent, 9.0, 4, 2020, 2023, 0.9},
                              {brief, 9.0, 1, 2010, 2010, 0.9}, {b, 3.0, 4, 2016, 2019, 0.45}};
  }
  // Gives all of these players a 2017 award, a year inside both eligible spans, so both expected
  // backgrounds end with the same honor.
  db->exec("INSERT INTO awards (year, kind, conference_id, team, player_id, program_id) SELECT 2017, "
           "'all_american', NULL, 1, id, program_id FROM players WHERE last_name = 'Alum'");
  step(candidates);

  const std::int64_t arrivals = scalar("SELECT COUNT(*) FROM boosters WHERE joined_year = 2028");
  EXPECT_GT(arrivals, 20);
  // Sixty is two for each of the thirty programs.
  EXPECT_LE(arrivals, 60);
  SQLite::Statement q(*db, "SELECT player_id, program_id, background, enthusiasm, capacity FROM boosters "
                           "WHERE player_id IS NOT NULL");
  std::set<std::int64_t> seen;
  while (q.executeStep()) {
    const std::int64_t player = q.getColumn(0).getInt64();
    EXPECT_TRUE(eligible.contains(player)) << player;
    // insert reports false for an id already in the set, so a player who became a booster twice
    // fails here.
    EXPECT_TRUE(seen.insert(player).second);
    const std::string background = q.getColumn(2).getString();
    // The escape is an en dash. It takes exactly four hex digits, so the 18 after it is plain
    // text.
    EXPECT_TRUE(background == "Shortstop, 2015\u201318. 2017 All-American." ||
                background == "Shortstop, 2016\u201319. 2017 All-American.")
        << background;
    EXPECT_GE(q.getColumn(3).getInt64(), 60);
    EXPECT_LE(q.getColumn(3).getInt64(), 90);
    // Capacity is held in whole thousands.
    EXPECT_EQ(q.getColumn(4).getInt64() % 1000, 0);
  }
  // Without this, the checks in the loop would pass even if no former player had arrived.
  EXPECT_FALSE(seen.empty());
}

TEST_F(BoosterStep, AlumniCandidatesFilter) {
  app::RushmoreCandidates lists;
  // Player 10 sits on each limit and is kept. The others fail one test apiece: 11 has 2.9 where
  // 3.0 is needed, 12 has one season, 13 left in 2023, 14 has 0.44 where 0.45 is needed, and 15 is
  // already taken.
  lists.programs[1] = {{10, 3.0, 2, 2015, 2022, 0.45}, {11, 2.9, 3, 2015, 2020, 0.9}, {12, 5.0, 1, 2020, 2020, 0.9},
                       {13, 5.0, 3, 2015, 2023, 0.9},  {14, 5.0, 3, 2015, 2020, 0.44}, {15, 5.0, 3, 2010, 2012, 0.6}};
  const std::unordered_set<std::int64_t> taken = {15};
  const auto kept = app::alumni_booster_candidates(lists, 1, 2027, taken);
  ASSERT_EQ(kept.size(), 1U);
  EXPECT_EQ(kept[0], (std::pair<std::int64_t, double>{10, 0.45}));
  // A program with no list gives an empty result, not an error.
  EXPECT_TRUE(app::alumni_booster_candidates(lists, 2, 2027, taken).empty());
}

TEST_F(BoosterStep, GeneratedBoostersAvoidTakenNamesAndLines) {
  const engine::WorldData world = engine::load_world_data();
  const std::array<engine::FacilityLevel, 1> facilities = {{{engine::FacilityKind::field, 5}}};
  engine::Rng rng(3);
  // Thirty calls use up the thirty lines that fit, which the distinct count below proves. The
  // fixed seed keeps the run repeatable.
  for (int i = 0; i < 30; ++i) app::generate_boosters(*db, world, 1, 50, "Iowa", facilities, 2027, rng);
  EXPECT_EQ(scalar("SELECT COUNT(DISTINCT background) FROM boosters"), 30);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM boosters WHERE background LIKE '%{state}%'"), 0);
  // The state name has replaced the placeholder, and the line was used once.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM boosters WHERE background = 'Owns radio stations across Iowa'"), 1);
  // Every line is taken: the next booster still gets one.
  app::generate_boosters(*db, world, 1, 50, "Iowa", facilities, 2027, rng);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM boosters WHERE enthusiasm BETWEEN 40 AND 80 AND joined_year = 2027 AND "
                   "wish NOT LIKE 'project:%' AND player_id IS NULL"),
            31);
}

TEST_F(BoosterStep, AFormerPlayerWithAnUnknownPositionIsADamagedSave) {
  const std::int64_t p = player_with_seasons(1, 2015, 2018);
  // The helper writes a valid position, so the damage is done afterwards by SQL.
  db->exec("UPDATE players SET position = 'XX' WHERE id = " + std::to_string(p));
  engine::Rng rng(1);
  try {
    app::add_alumni_booster(*db, 1, 50, {}, 2028, p, 0.5, rng);
    // Reached when nothing was thrown. An exception of another type isn't caught here and fails
    // the test by itself.
    FAIL();
  } catch (const app::AppError& e) {
    EXPECT_EQ(e.text(), "save file is damaged: unknown position: XX");
  }
}

}  // namespace
}  // namespace hm::test
