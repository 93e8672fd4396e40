/*
 * Checks the standings built from the games, rules, seasons and conferences stored in a save
 * database. Each test fills an in-memory league, usually through `play`, and then asks for the
 * standings, which are computed again from the database on every request, so a later change is
 * seen without further steps. Expected ranks and ratings are taken from the engine functions run
 * on the same games, so those checks cover how the standings use the engine, not its formulas. A
 * game without runs counts as still to be played, and that drives the conference games remaining,
 * the prior ranks and the berth marks.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/save/rules_store.hpp"
#include "app/games/season_results.hpp"
#include "app/standings/results.hpp"
#include "app/standings/standings.hpp"
#include "engine/power/power_ratings.hpp"
#include "tests/app/season/league_fixture.hpp"
#include "tests/app/season/season_fixture_util.hpp"
#include "tests/support/save_fixtures.hpp"

namespace hm::app {
namespace {

using Runs = std::pair<int, int>;

// Conference 1 holds programs 1-5, conference 2 programs 6-8; no players.
class Standings : public ::testing::Test {
 protected:
  void SetUp() override { build({5, 3}); }

  // May be called again within a test: it replaces the database, so games and rules stored before
  // the call are gone. The list gives one conference per entry, with program ids running on from
  // one conference to the next.
  void build(std::vector<int> sizes) {
    db_ = test::memory_save_at_version(43);
    shape_.conference_sizes = std::move(sizes);
    shape_.roster_size = 0;
    test::build_league(*db_, shape_);
  }
  // Starts from the shape's rules and not from the stored ones, so settings do not build up.
  // Calling it with a promotion count alone puts the tournaments back to standard.
  void set_rules(std::uint8_t promotion,
                 engine::ConferenceTournaments t = engine::ConferenceTournaments::standard) {
    Rules r = shape_.rules;
    r.promotion = promotion;
    r.conference_tournaments = t;
    store_rules(*db_, r);
  }
  // Runs are given home first, so play(1, 3, 1, {2, 4}) is a 4-2 win for program 1 away at 3.
  void play(std::int32_t day, std::int64_t home, std::int64_t away, Runs runs, bool conf = false) {
    test::insert_game(*db_, day, home, away, runs, conf);
  }
  // Inserts the row directly because the stage must be 'conference', which is what sets the game
  // apart from the regular season.
  void postseason_game(std::int32_t day, std::int64_t home, std::int64_t away, Runs runs) {
    SQLite::Statement st(*db_,
                         "INSERT INTO games (year, day, stage, home_id, away_id, home_runs, "
                         "away_runs) VALUES (2027, ?1, 'conference', ?2, ?3, ?4, ?5)");
    st.bind(1, day);
    st.bind(2, home);
    st.bind(3, away);
    st.bind(4, runs.first);
    st.bind(5, runs.second);
    st.exec();
  }

  std::vector<ConferenceStandings> standings() { return build_standings(*db_, 2027); }
  // Rebuilds the standings for each lookup and returns a copy. A program without a row fails the
  // test and yields an empty row, so the checks after it still run.
  StandingsRow row(std::int64_t program) {
    for (const ConferenceStandings& c : standings()) {
      for (const StandingsRow& r : c.rows) {
        if (r.program_id == program) return r;
      }
    }
    ADD_FAILURE() << "no row for " << program;
    return {};
  }
  static std::vector<std::int64_t> ids(const ConferenceStandings& c) {
    std::vector<std::int64_t> out;
    for (const StandingsRow& r : c.rows) out.push_back(r.program_id);
    return out;
  }

  std::unique_ptr<SQLite::Database> db_;
  test::LeagueShape shape_;
};

TEST_F(Standings, BeforeAnyGameEveryRowIsEmptyAndInIdOrder) {
  test::insert_game(*db_, 10, 1, 2, std::nullopt, true);
  test::insert_game(*db_, 11, 2, 1, std::nullopt, true);
  test::insert_game(*db_, 10, 3, 4, std::nullopt, true);
  test::insert_game(*db_, 12, 1, 6);  // not a conference game

  const auto s = standings();
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].name, "Conference 1");
  EXPECT_EQ(s[0].abbrev, "C1");
  EXPECT_EQ(s[0].berths, 4u);
  EXPECT_EQ(s[0].tier, std::nullopt);
  EXPECT_EQ(ids(s[0]), (std::vector<std::int64_t>{1, 2, 3, 4, 5}));
  // Programs 1 and 2 meet twice, 3 and 4 once, and 5 has no game. The game between 1 and 6 crosses
  // conferences, so it does not raise the count for 1.
  const std::uint32_t conf_rem[] = {2, 2, 1, 1, 0};
  for (std::size_t i = 0; i < 5; ++i) {
    const StandingsRow& r = s[0].rows[i];
    SCOPED_TRACE(r.program_id);
    EXPECT_EQ(r.school, "School " + std::to_string(r.program_id));
    EXPECT_EQ(r.conf_rem, conf_rem[i]);
    EXPECT_EQ(r.berth, engine::BerthStatus::alive);
    // Copies only the fields that may differ from the default before any game. Comparing whole
    // rows then proves that every other compared field is still at its default.
    StandingsRow empty;
    empty.program_id = r.program_id;
    empty.school = r.school;
    empty.conf_rem = r.conf_rem;
    empty.berth = r.berth;
    EXPECT_EQ(r, empty);
  }
  // Three members: no tournament, no berth race.
  EXPECT_EQ(s[1].berths, 0u);
  EXPECT_EQ(s[1].rows[0].berth, std::nullopt);
}

TEST_F(Standings, RecordsRunsStreaksAndRanksFromThePlayedGames) {
  play(0, 1, 2, {5, 3}, true);
  play(1, 3, 1, {2, 4}, true);
  play(2, 1, 4, {1, 6}, true);
  play(3, 1, 6, {0, 2});
  play(4, 7, 1, {9, 1});
  play(5, 2, 3, {7, 0}, true);
  play(6, 3, 5, {3, 2}, true);
  // The league has no players, so player 100 in the batting lines refers to no row, and the
  // inserts would break the foreign key. The game ids 1 and 2 are those of the first two games
  // played above.
  db_->exec("PRAGMA foreign_keys = OFF");
  db_->exec(
      "INSERT INTO batting_lines (game_id, player_id, program_id, slot, position, pa, ab, r, h, "
      "doubles, triples, hr, rbi, bb, so, hbp, sb, cs, sf) VALUES "
      "(1, 100, 1, 1, 'C', 4, 4, 1, 3, 0, 0, 1, 1, 0, 0, 0, 2, 0, 0), "
      "(2, 100, 1, 1, 'C', 4, 4, 1, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0)");

  const StandingsRow one = row(1);
  // Program 1 wins 5-3 and 4-2, then loses 1-6, 0-2 and 1-9. That gives 2-3 overall, 11 runs for
  // and 22 against, and a streak of -3, negative for losses. Only the first three games are
  // conference games, hence 2-1.
  EXPECT_EQ(one.w, 2u);
  EXPECT_EQ(one.l, 3u);
  EXPECT_EQ(one.conf_w, 2u);
  EXPECT_EQ(one.conf_l, 1u);
  EXPECT_EQ(one.runs_for, 11u);
  EXPECT_EQ(one.runs_against, 22u);
  EXPECT_EQ(one.last10, (WinLoss{2, 3}));
  EXPECT_EQ(one.streak, -3);
  // Sums over both batting lines: hits 3 + 2, home runs 1 + 0, stolen bases 2 + 1.
  EXPECT_EQ(one.hits, 5u);
  EXPECT_EQ(one.home_runs, 1u);
  EXPECT_EQ(one.stolen_bases, 3u);
  EXPECT_EQ(row(2).streak, 1);  // L then W
  EXPECT_EQ(row(3).streak, 1);  // L, L, W

  const SeasonResults results = load_season_results(*db_, 2027);
  const auto rpi = engine::compute_rpi(results.games);
  const engine::RankMap ranks = program_rank_map(results.games);
  // Repeats the seven games above as home, away, home runs, away runs. A change to those games has
  // to be made here too.
  std::vector<engine::GameScore> scores = {{1, 2, 5, 3}, {3, 1, 2, 4}, {1, 4, 1, 6}, {1, 6, 0, 2},
                                           {7, 1, 9, 1}, {2, 3, 7, 0}, {3, 5, 3, 2}};
  const auto power = engine::compute_power_ratings(scores);
  for (std::int64_t id = 1; id <= 7; ++id) {
    SCOPED_TRACE(id);
    const StandingsRow r = row(id);
    EXPECT_EQ(r.rpi, rpi.at(id).rpi);
    EXPECT_EQ(r.rpi_rank, ranks.at(id));
    EXPECT_EQ(r.rpi_prior, std::nullopt);  // all in week 1
    ASSERT_TRUE(r.sos_rank && r.power);
    // In a league of eight every opponent is in the top 50.
    EXPECT_EQ(r.vs_top50, (WinLoss{r.w, r.l}));
    EXPECT_EQ(r.power->rating, power.at(id).rating);
    // Luck is the wins actually gained minus those the power rating expects, so it is positive for
    // a team that won more than its runs suggest.
    EXPECT_EQ(r.power->luck, r.w - power.at(id).expected_wins);
  }
  // Program 8 has not played, so it gets no rank and no power rating, not a last place.
  const StandingsRow eight = row(8);
  EXPECT_EQ(eight.rpi_rank, std::nullopt);
  EXPECT_EQ(eight.power, std::nullopt);
  EXPECT_EQ(eight.vs_top50, (WinLoss{0, 0}));

  // Ranks by power rating and schedule strength are positions 1..7.
  std::vector<std::uint32_t> power_ranks;
  std::vector<std::uint32_t> sos_ranks;
  for (std::int64_t id = 1; id <= 7; ++id) {
    power_ranks.push_back(row(id).power->rank);
    sos_ranks.push_back(*row(id).sos_rank);
    for (std::int64_t other = 1; other <= 7; ++other) {
      if (power.at(id).rating > power.at(other).rating) {
        EXPECT_LT(row(id).power->rank, row(other).power->rank);
      }
      // Schedule strength weighs the opponents' share twice and their opponents' share once. The
      // margin in the comparison skips pairs that are level but for rounding, whose order is not
      // fixed by the value.
      const double sos = 2 * rpi.at(id).owp + rpi.at(id).oowp;
      const double other_sos = 2 * rpi.at(other).owp + rpi.at(other).oowp;
      if (sos > other_sos + 1e-12) {
        EXPECT_LT(*row(id).sos_rank, *row(other).sos_rank);
      }
    }
  }
  // Sorted, the ranks must be exactly 1 to 7, which rules out shared places and gaps that the
  // pairwise checks would let through.
  std::sort(power_ranks.begin(), power_ranks.end());
  std::sort(sos_ranks.begin(), sos_ranks.end());
  EXPECT_EQ(power_ranks, (std::vector<std::uint32_t>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(sos_ranks, power_ranks);
}

TEST_F(Standings, LastTenCoversAtMostTenGames) {
  // Program 1 wins on days 0 to 2 and loses on days 3 to 11. The last ten games are days 2 to 11,
  // so one win remains in them: 1-9. The streak is nine losses for 1 and nine wins for 6.
  for (std::int32_t d = 0; d < 12; ++d) play(d, 1, 6, d < 3 ? Runs{1, 0} : Runs{0, 1});
  EXPECT_EQ(row(1).last10, (WinLoss{1, 9}));
  EXPECT_EQ(row(1).streak, -9);
  EXPECT_EQ(row(6).streak, 9);
}

TEST_F(Standings, PostseasonGamesCountOverallButNotInConferenceOrPriorRanks) {
  play(0, 1, 2, {5, 3}, true);
  play(8, 2, 1, {5, 3}, true);
  // An unplayed regular-season game keeps the season open; without it there would be no prior
  // ranks to check.
  test::insert_game(*db_, 30, 1, 2, std::nullopt, true);
  // Dated day 3, inside week 1, so choosing the prior games by day alone would wrongly include it.
  // Its win and four runs still count overall: 2-1, with 5 + 3 + 4 = 12 runs.
  postseason_game(3, 1, 2, {4, 0});
  const StandingsRow one = row(1);
  EXPECT_EQ(one.w, 2u);
  EXPECT_EQ(one.l, 1u);
  EXPECT_EQ(one.conf_w, 1u);
  EXPECT_EQ(one.conf_l, 1u);
  EXPECT_EQ(one.conf_rem, 1u);
  EXPECT_EQ(one.runs_for, 12u);
  // The prior ranks see the regular-season week 1 game alone.
  std::vector<engine::PlayedGame> week1 = {{1, 2, true, true}, {2, 1, false, false}};
  EXPECT_EQ(one.rpi_prior, program_rank_map(week1).at(1));
  EXPECT_EQ(row(2).rpi_prior, 2u);
}

TEST_F(Standings, PriorRanksOnlyBetweenTheSecondWeekAndTheEndOfTheRegularSeason) {
  // This late game stays unplayed until the last step. It holds the regular season open, and its
  // id is kept so the score can be filled in then.
  const std::int64_t last = test::insert_game(*db_, 30, 4, 5, std::nullopt);
  play(0, 1, 2, {5, 3});
  play(2, 3, 4, {5, 3});
  EXPECT_EQ(row(1).rpi_prior, std::nullopt);

  // Days 8 and 9 fall in the second week, so the prior ranks now appear and describe the league
  // after week 1. Each game enters the expected list twice, once from each side.
  play(8, 2, 1, {9, 0});
  play(9, 4, 3, {9, 0});
  const std::vector<engine::PlayedGame> week1 = {{1, 2, true, true}, {2, 1, false, false},
                                                 {3, 4, true, true}, {4, 3, false, false}};
  const engine::RankMap after_week1 = program_rank_map(week1);
  for (std::int64_t id = 1; id <= 4; ++id) EXPECT_EQ(row(id).rpi_prior, after_week1.at(id));
  EXPECT_EQ(row(5).rpi_prior, std::nullopt);

  // Week 3 played: the prior ranks are those after weeks 1 and 2.
  play(15, 1, 5, {1, 0});
  std::vector<engine::PlayedGame> weeks12 = week1;
  for (const engine::PlayedGame& g : std::vector<engine::PlayedGame>{
           {2, 1, true, true}, {1, 2, false, false}, {4, 3, true, true}, {3, 4, false, false}}) {
    weeks12.push_back(g);
  }
  const engine::RankMap after_week2 = program_rank_map(weeks12);
  for (std::int64_t id = 1; id <= 4; ++id) EXPECT_EQ(row(id).rpi_prior, after_week2.at(id));
  // Program 5 played its first game in week 3, so the ranks after week 2 do not contain it.
  EXPECT_EQ(row(5).rpi_prior, std::nullopt);

  // Playing the last open regular-season game ends the season, and the prior ranks disappear for
  // every program that has played.
  db_->exec("UPDATE games SET home_runs = 1, away_runs = 0 WHERE id = " + std::to_string(last));
  for (std::int64_t id = 1; id <= 5; ++id) EXPECT_EQ(row(id).rpi_prior, std::nullopt);
}

TEST_F(Standings, LevelConferenceRecordsGoByOverallRecordOnlyWithoutPromotion) {
  // 1 and 2 split their conference games; 1 beats weak 8 twice, 2 loses to strong 6.
  play(0, 1, 2, {3, 1}, true);
  play(1, 2, 1, {3, 1}, true);
  play(2, 1, 8, {3, 1});
  play(3, 1, 8, {3, 1});
  play(4, 2, 6, {1, 3});
  for (std::int32_t d = 5; d < 8; ++d) play(d, 6, 7, {3, 1});
  // Guards the setup: 2 must rank ahead of 1 by RPI although 1 has the better overall record, 3-1
  // against 1-2. If both measures agreed, the test could not tell which one breaks the tie.
  ASSERT_LT(*row(2).rpi_rank, *row(1).rpi_rank);

  std::vector<std::int64_t> top = {ids(standings()[0])[0], ids(standings()[0])[1]};
  EXPECT_EQ(top, (std::vector<std::int64_t>{1, 2}));
  // With promotion on, the overall record no longer parts level conference records, and 2, the
  // better by RPI, moves ahead.
  set_rules(2);
  top = {ids(standings()[0])[0], ids(standings()[0])[1]};
  EXPECT_EQ(top, (std::vector<std::int64_t>{2, 1}));
}

TEST_F(Standings, AProgramIsListedInTheConferenceOfItsSeason) {
  // Program 1 has a row for 2027 that places it in conference 2, so it moves there. The row for
  // program 6 is for 2026 and must not affect these standings. Programs without a season row stay
  // in their own conference.
  db_->exec(
      "INSERT INTO seasons (program_id, year, w, l, conf_w, conf_l, conf_rank, finish, "
      "prestige_before, prestige_after, conference_id) VALUES "
      "(1, 2027, 0, 0, 0, 0, 1, 'none', 50, 50, 2), (6, 2026, 0, 0, 0, 0, 1, 'none', 50, 50, 1)");
  const auto s = standings();
  EXPECT_EQ(ids(s[0]), (std::vector<std::int64_t>{2, 3, 4, 5}));
  EXPECT_EQ(ids(s[1]), (std::vector<std::int64_t>{1, 6, 7, 8}));
  // Four members and four berths: no race.
  EXPECT_EQ(s[0].berths, 4u);
  EXPECT_EQ(s[0].rows[0].berth, std::nullopt);
}

TEST_F(Standings, TiersOrderTheBlocksAndDrawThePromotionLines) {
  build({4, 4, 3});
  // The tiers run against both id and name: conference 3, renamed to sort last, becomes tier 1 and
  // must come first.
  db_->exec("UPDATE conferences SET tier = CASE id WHEN 3 THEN 1 WHEN 1 THEN 2 ELSE 3 END");
  db_->exec("UPDATE conferences SET name = 'Zed' WHERE id = 3");
  set_rules(2);
  auto s = standings();
  ASSERT_EQ(s.size(), 3u);
  struct Line {
    std::int64_t conference;
    std::optional<std::uint32_t> tier;
    std::uint32_t up, down;
  };
  // The top tier has no line for going up and the bottom tier none for going down. The four-member
  // conferences mark two places, as the rule says, while the conference of three marks one.
  const Line tiered[] = {{3, 1, 0, 1}, {1, 2, 2, 2}, {2, 3, 2, 0}};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(s[i].conference_id, tiered[i].conference);
    EXPECT_EQ(s[i].tier, tiered[i].tier);
    EXPECT_EQ(s[i].up, tiered[i].up);
    EXPECT_EQ(s[i].down, tiered[i].down);
  }

  // Without tiers: by name, nobody moves.
  db_->exec("UPDATE conferences SET tier = NULL");
  s = standings();
  const std::int64_t by_name[] = {1, 2, 3};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(s[i].conference_id, by_name[i]);
    EXPECT_EQ(s[i].up + s[i].down, 0u);
  }
  // A ladder of one rung moves nobody either.
  db_->exec("UPDATE conferences SET tier = 1 WHERE id = 2");
  for (const ConferenceStandings& c : standings()) EXPECT_EQ(c.up + c.down, 0u);
}

TEST_F(Standings, BerthsFollowTheTournamentRuleAndConferenceSize) {
  build({3, 4, 9, 10, 12});
  struct Case {
    engine::ConferenceTournaments rule;
    std::vector<std::uint32_t> berths;
  };
  using T = engine::ConferenceTournaments;
  // The sizes are 3, 4, 9, 10 and 12. Under the standard rule the field grows from four to eight
  // between nine and ten members. Three members are too few for a tournament under either rule
  // that has one.
  const Case cases[] = {{T::standard, {0, 4, 4, 8, 8}},
                        {T::four_team, {0, 4, 4, 4, 4}},
                        {T::none, {0, 0, 0, 0, 0}}};
  for (const Case& c : cases) {
    set_rules(0, c.rule);
    std::vector<std::uint32_t> berths;
    for (const ConferenceStandings& s : standings()) berths.push_back(s.berths);
    EXPECT_EQ(berths, c.berths);
  }
}

TEST_F(Standings, BerthRaceOnConferenceGamesAlone) {
  // Programs 1-5; 4 spots. 5 has lost all four and has one game left; 1 has won all four.
  const std::pair<std::int64_t, std::int64_t> results[] = {{1, 2}, {1, 3}, {1, 4}, {1, 5},
                                                           {2, 5}, {3, 5}, {4, 5}};
  std::int32_t day = 0;
  // Days count up from 0, giving 1 a 4-0 record, 2, 3 and 4 each 1-1, and 5 a 0-4 record. The two
  // games on day 40 stay unplayed.
  for (const auto& [winner, loser] : results) play(day++, winner, loser, {2, 1}, true);
  test::insert_game(*db_, 40, 2, 3, std::nullopt, true);
  test::insert_game(*db_, 40, 4, 5, std::nullopt, true);
  const auto s = standings();
  EXPECT_EQ(ids(s[0])[0], 1);
  EXPECT_EQ(row(1).berth, engine::BerthStatus::clinched);
  // At best 5 wins its last game and ends 1-4. Programs 2, 3 and 4 already have a win and at most
  // one more loss to come, so 1-2 at worst keeps all of them ahead, and 5 cannot reach the fourth
  // place.
  EXPECT_EQ(row(5).berth, engine::BerthStatus::out);
  // For the same reason 2 is in before its last game: even at 1-2 it stays ahead of 5.
  EXPECT_EQ(row(2).berth, engine::BerthStatus::clinched);
}


// Programs 1-5, four places. 1, 2 and 3 are unbeaten in conference play; 4 and 5 are both
// 0-2 and tied at the cut line, where only the overall record parts them: 4 is 2-2, 5 is
// 1-2. With a conference game of 1 and 2 still to play, 4 and 5 are alive; once every
// regular-season game is in, 4 goes and 5 does not.
class BerthCutLine : public Standings {
 protected:
  void SetUp() override {
    // The base step must come first, since it creates the database that the games below are
    // written to.
    Standings::SetUp();
    const std::pair<std::int64_t, std::int64_t> conference[] = {{1, 4}, {2, 5}, {3, 4}, {3, 5}};
    std::int32_t day = 0;
    for (const auto& [winner, loser] : conference) play(day++, winner, loser, {2, 1}, true);
    // These three wins are outside the conference, so they part 4 and 5 overall and leave both at
    // 0-2 in conference play.
    play(day++, 4, 6, {2, 1});
    play(day++, 4, 7, {2, 1});
    play(day++, 5, 8, {2, 1});
    test::insert_game(*db_, 30, 1, 2, std::nullopt, true);
  }
  // Needs a conference with a berth race: the mark is read without a check, and it is empty where
  // no race exists.
  std::vector<engine::BerthStatus> berths() {
    std::vector<engine::BerthStatus> out;
    for (std::int64_t id = 1; id <= 5; ++id) out.push_back(*row(id).berth);
    return out;
  }
  // The conference tournament's field: the first four of the seeding order.
  std::vector<std::int64_t> seeded_four() {
    // Takes the field from the seeding function and not from the standings, so the two can be
    // compared. The conference must have at least four members for the range to be valid.
    const SeasonResults results = load_season_results(*db_, 2027);
    const auto conferences =
        conference_members_by_standing(*db_, results.records, engine::rpi_map(results.games));
    const std::vector<std::int64_t>& members = conferences.at(0).members;
    return {members.begin(), members.begin() + 4};
  }
};

TEST_F(BerthCutLine, ATieAtTheCutStaysAliveWhileGamesRemain) {
  using B = engine::BerthStatus;
  // The open game is between 1 and 2. Its loser ends 1-1, still ahead of 0-2, so both have
  // clinched. Neither 4 nor 5 has a conference game left, yet both stay alive until the regular
  // season is over.
  EXPECT_EQ(berths(), (std::vector<B>{B::clinched, B::clinched, B::clinched, B::alive, B::alive}));
}

TEST_F(BerthCutLine, WithTheRegularSeasonOverTheSeedingOrderDecidesEveryMark) {
  using B = engine::BerthStatus;
  // Fills in every unplayed game, here just the one between 1 and 2, and so ends the regular
  // season. The mark of 4 then turns to clinched on its 2-2 overall record against 1-2.
  db_->exec("UPDATE games SET home_runs = 2, away_runs = 1 WHERE home_runs IS NULL");
  const std::vector<B> final_marks = {B::clinched, B::clinched, B::clinched, B::clinched, B::out};
  EXPECT_EQ(berths(), final_marks);
  const std::vector<std::int64_t> order = ids(standings()[0]);
  EXPECT_EQ(std::vector<std::int64_t>(order.begin(), order.begin() + 4), seeded_four());

  // 4 loses three tournament games and falls below 5 on overall record; the field was
  // seeded on the regular season, so the marks stay.
  for (std::int32_t day = 40; day < 43; ++day) postseason_game(day, 1, 4, {2, 1});
  // Confirms that the displayed order really changed: 4 is now 2-5 overall, behind 5 at 1-2.
  // Without this, unchanged marks would prove nothing.
  ASSERT_EQ(ids(standings()[0]).back(), 4);
  EXPECT_EQ(berths(), final_marks);
}

}  // namespace
}  // namespace hm::app
