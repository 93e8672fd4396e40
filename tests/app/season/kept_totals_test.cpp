// The live year's team and league totals are read from sums the box-line triggers keep.
// A small league is played through random steps (sims of a day or a week, a game managed by
// hand, lines changed, removed and stored again, the save closed and opened again or left
// as a killed process leaves it and opened, the season's reads) into a second season, and
// after every step the kept sums must equal the sums of the box lines themselves.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include <boost/json.hpp>
#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include "app/db/save_db.hpp"
#include "app/lib/session.hpp"
#include "app/save/game_row.hpp"
#include "app/season/ensure_regular_season.hpp"
#include "app/services/data_folder.hpp"
#include "app/stats/fielding_lines.hpp"
#include "app/stats/league_totals.hpp"
#include "app/stats/live_league_totals.hpp"
#include "app/stats/season_lines.hpp"
#include "app/team_stats/team_totals.hpp"
#include "tests/app/season/league_fixture.hpp"
#include "tests/support/call.hpp"
#include "tests/support/fake_platform.hpp"
#include "tests/support/save_fixtures.hpp"
#include "tests/support/season_walk.hpp"
#include "tests/support/temp_dir.hpp"

namespace hm::app {
namespace {

namespace fs = std::filesystem;
namespace json = boost::json;

// The numbers go out in a fixed order with six decimals, so two totals can be compared as text and
// a failed check prints them readably.
std::string team_text(const engine::TeamTotals& t) {
  const double fields[] = {t.games, t.ab,         t.h,          t.doubles, t.triples, t.hr,         t.bb,
                           t.hbp,   t.sf,         t.sb,         t.r,       t.po,      t.a,          t.e,
                           t.outs,  t.h_allowed,  t.r_allowed,  t.er,      t.bb_allowed, t.so, t.hr_allowed};
  std::string out;
  for (double f : fields) out += std::to_string(f) + " ";
  return out;
}

// An ordered map of strings makes the comparison independent of the order in which the totals are
// held, and lets a failure show which program differs.
std::map<std::int64_t, std::string> team_texts(const TeamTotalsMap& totals) {
  std::map<std::int64_t, std::string> out;
  for (const auto& [program, t] : totals) out[program] = team_text(t);
  return out;
}

// Used for the failure message; the comparison itself is made on the structs.
std::string league_text(const engine::LeagueTotals& t) {
  const engine::Batting& b = t.batting;
  const engine::Pitching& p = t.pitching;
  std::string out;
  for (std::uint32_t v : {b.pa, b.ab, b.h, b.doubles, b.triples, b.hr, b.bb, b.hbp, b.sb, b.cs, p.g, p.gs, p.outs,
                          p.r, p.er, p.hr, p.bb, p.hbp, p.so})
    out += std::to_string(v) + " ";
  out += std::to_string(p.def) + " |";
  for (const engine::Fielding& f : t.fielding) {
    out += " " + std::string(engine::position_code(f.position)) + " " + std::to_string(f.pa) + " " +
           std::to_string(f.outs) + " " + std::to_string(f.oaa) + " " + std::to_string(f.fld) + " " +
           std::to_string(f.rng) + " " + std::to_string(f.arm) + " " + std::to_string(f.frm);
  }
  return out;
}

// The live year's season lines as they were summed from the box lines on every read.
std::vector<engine::SeasonWar> summed_season_war(SQLite::Database& db, std::int64_t year) {
  // Keyed by player and program, so a player who moved has one entry per program, and one who both
  // bats and pitches has his two lines joined. A side without rows keeps its default line. The
  // map's order, player first and then program, is also the order the tested read must answer in,
  // since the vectors are compared whole.
  std::map<std::pair<std::int64_t, std::int64_t>, std::pair<engine::BattingLine, engine::PitchingLine>> live;
  SQLite::Statement batting(db,
                            "SELECT b.player_id, b.program_id, COUNT(*), SUM(b.pa), SUM(b.ab), SUM(b.r), SUM(b.h), "
                            "SUM(b.doubles), SUM(b.triples), SUM(b.hr), SUM(b.rbi), SUM(b.bb), SUM(b.so), "
                            "SUM(b.hbp), SUM(b.sb), SUM(b.cs), SUM(b.sf) FROM batting_lines b JOIN games g ON "
                            "g.id = b.game_id WHERE g.year = ?1 GROUP BY b.player_id, b.program_id");
  batting.bind(1, year);
  while (batting.executeStep())
    live[{batting.getColumn(0).getInt64(), batting.getColumn(1).getInt64()}].first = read_batting_line(batting, 2);
  // IS gives 0 for a null decision where = would give null, so a pitcher without decisions sums to
  // 0 and not to null. The columns after the two ids must stand in the order read_pitching_line
  // expects from index 2 on.
  SQLite::Statement pitching(db,
                             "SELECT l.player_id, l.program_id, COUNT(*), SUM(l.seq = 0), SUM(l.decision IS 'W'), "
                             "SUM(l.decision IS 'L'), SUM(l.decision IS 'S'), SUM(l.outs), SUM(l.h), SUM(l.r), "
                             "SUM(l.er), SUM(l.bb), SUM(l.so), SUM(l.hr), SUM(l.hbp), SUM(l.def) FROM "
                             "pitching_lines l JOIN games g ON g.id = l.game_id WHERE g.year = ?1 GROUP BY "
                             "l.player_id, l.program_id");
  pitching.bind(1, year);
  while (pitching.executeStep())
    live[{pitching.getColumn(0).getInt64(), pitching.getColumn(1).getInt64()}].second =
        read_pitching_line(pitching, 2);
  std::vector<engine::SeasonWar> out;
  for (const auto& [key, lines] : live) out.push_back({key.first, key.second, year, lines.first, lines.second, {}});
  return out;
}

// The live year's fielding of every player, each read from his own box lines.
FieldingLineMap summed_fielding(SQLite::Database& db, std::int64_t year, const LeagueContexts& contexts) {
  FieldingLineMap out;
  SQLite::Statement players(db,
                            "SELECT DISTINCT b.player_id FROM batting_lines b JOIN games g ON g.id = b.game_id "
                            "WHERE g.year = ?1 AND b.position != ''");
  players.bind(1, year);
  // One reader serves the whole loop and is loaded again for each player. This goes the way of a
  // single player's read, so it checks the read of a whole year against another path.
  FieldingLinesReader reader(db, ByPlayerYear{}, year);
  while (players.executeStep()) {
    for (auto& [player, lines] : reader.load(ByPlayerYear{players.getColumn(0).getInt64(), year}, contexts))
      out[player] = std::move(lines);
  }
  return out;
}

// Keeps its save in a file, because the steps close and open it again and recovery needs a log on
// disk. Commands go through run and ok; SQL that changes lines directly goes through db, where
// nothing but the triggers can carry the change into the kept sums.
class KeptTotals : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_data_folder_for_tests();
    record_data_folder(dir.path());
    {
      // The inner block ends this connection before reopen gives the session one of its own.
      auto db = test::save_at_version(file, 43);
      test::LeagueShape shape;
      shape.conference_sizes = {4, 4};
      const std::int64_t programs = test::build_league(*db, shape);
      SQLite::Statement coach(*db,
                            "INSERT INTO coaches (program_id, first_name, last_name, role, recruiting, scouting) "
                              "VALUES (?1, 'Coach', ?2, ?3, 40, 40)");
      for (std::int64_t p = 1; p <= programs; ++p) {
        for (int i = 0; i < 3; ++i) {
          coach.bind(1, p);
          coach.bind(2, "C" + std::to_string(p) + "-" + std::to_string(i));
          coach.bind(3, i == 0 ? "head" : "assistant");
          coach.exec();
          coach.reset();
        }
      }
      ensure_regular_season(*db);
    }
    reopen();
    ok("choose_program",
       R"({"programId":1,"firstName":"Pat","lastName":"Doe","recruiting":34,"scouting":33,"development":33})");
    ok("advance");
  }

  // The old connection has to go first: open_save_db runs before emplace destroys the old value,
  // so without the reset two connections would be open on the file at once.
  void reopen() {
    session.open.reset();
    session.open.emplace(OpenSave{"kept", open_save_db(file), {}});
  }
  // As a killed process leaves the save: the connection goes without folding its log into
  // the file, so the next open recovers the log's frames.
  void kill_and_reopen() {
    sqlite3_db_config(db().getHandle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    session.open.reset();
    session.open.emplace(OpenSave{"kept", open_save_db(file, IntegrityCheck::after_unclean_end), {}});
  }
  // Reopening replaces the connection, so neither this reference nor a statement prepared on it
  // may be kept across a step.
  SQLite::Database& db() { return *session.open->conn; }

  test::Answer run(std::string_view name, const std::string& args = "{}") {
    return test::call(session, platform, name, args);
  }
  // Throws on a refusal, so a command that has to work ends the test with its name, arguments and
  // answer. Steps that may be refused use run.
  json::value ok(std::string_view name, const std::string& args = "{}") {
    const test::Answer a = run(name, args);
    if (!a.ok) throw std::runtime_error(std::string(name) + " " + args + ": " + a.text);
    return json::parse(a.text);
  }

  // Every year with lines: the kept sums against the box lines summed afresh.
  void expect_kept(const std::string& step) {
    SQLite::Statement years(db(), "SELECT DISTINCT year FROM games ORDER BY year");
    while (years.executeStep()) {
      const std::int64_t year = years.getColumn(0).getInt64();
      SCOPED_TRACE(step + ", year " + std::to_string(year));
      SQLite::Statement kept(db(), "SELECT program_id FROM team_line_totals WHERE year = ?1");
      kept.bind(1, year);
      TeamTotalsMap scratch = box_line_totals(db(), year);
      std::size_t rows = 0;
      while (kept.executeStep()) ++rows;
      // Counts the stored rows apart from their values: a program whose last line was removed must
      // have no row left, not even one full of zeros.
      EXPECT_EQ(rows, scratch.size());
      // A year with player_seasons rows skips these reads. Its row count and league sums are still
      // compared, which covers the lines that stay after the closed year is pruned.
      if (!season_archived_year(year)) {
        EXPECT_EQ(team_texts(team_totals(db(), year)), team_texts(scratch));
        EXPECT_TRUE(load_season_war(db(), year, year) == summed_season_war(db(), year));
        // Both sides get the same contexts, so a difference can come only from the fielding lines.
        const LeagueContexts contexts = load_league_totals(db(), year);
        EXPECT_TRUE(load_fielding_lines(db(), ByYear{year}, year, contexts) == summed_fielding(db(), year, contexts));
      }
      const engine::LeagueTotals kept_league = live_league_totals(db(), year);
      const engine::LeagueTotals scratch_league = sum_live_league_totals(db(), year);
      EXPECT_TRUE(kept_league == scratch_league) << league_text(kept_league) << "\n" << league_text(scratch_league);
    }
  }
  bool season_archived_year(std::int64_t year) {
    SQLite::Statement q(db(), "SELECT 1 FROM player_seasons WHERE year = ?1 LIMIT 1");
    q.bind(1, year);
    return q.executeStep();
  }

  // Picks a line from a scrambled but repeatable order: game 2 and player 5 sort under (2 * 7919 +
  // 5) % 1009 = 708, and ties fall back to the ids. The offset runs from 0 to 49, so the answer is
  // empty when there are too few lines, and callers have to check for that.
  std::string one_line_key() {
    SQLite::Statement q(db(),
                        "SELECT game_id, player_id FROM batting_lines ORDER BY (game_id * 7919 + player_id) % 1009, "
                        "game_id, player_id LIMIT 1 OFFSET ?1");
    q.bind(1, static_cast<std::int64_t>(rng() % 50));
    if (!q.executeStep()) return "";
    return "game_id = " + std::to_string(q.getColumn(0).getInt64()) +
           " AND player_id = " + std::to_string(q.getColumn(1).getInt64());
  }

  // One random step of the season; answers its name.
  std::string step() {
    const std::int64_t year = load_game_row(db()).year;
    switch (rng() % 10) {
      case 0:
      case 1:
      case 2:
        ok("sim", R"({"scope":"day"})");
        return "a day";
      case 3:
        ok("sim", R"({"scope":"week"})");
        return "a week";
      // A refusal is a normal outcome here, so run is used. Once a game is up for play, the next
      // two commands must succeed.
      case 4:
        // The user's next game managed by hand, to its end.
        if (!run("play_next_game").ok) return "no game to manage";
        ok("start_game", R"({"pick":{"starter":null,"order":null}})");
        ok("game_sim", R"({"until":"end"})");
        return "a managed game";
      case 5: {
        const std::string key = one_line_key();
        if (key.empty()) return "no line to change";
        // Hits, at-bats, outs and fielding runs change together, so a trigger that forgets one of
        // these columns shows up in the comparison after the step.
        db().exec("UPDATE batting_lines SET h = h + 1, ab = ab + 2, fo = fo + 1, oaa = oaa - 250 WHERE " + key);
        db().exec("UPDATE pitching_lines SET outs = outs + 1, er = er + 1 WHERE game_id = (SELECT MAX(game_id) "
                  "FROM pitching_lines) AND seq = 0");
        return "lines changed";
      }
      // 1 + program_id % 8 gives the next of the eight programs: 3 becomes 4 and 8 becomes 1. The
      // program always changes, so one program's sums must fall and another's rise.
      case 6: {
        const std::string key = one_line_key();
        if (key.empty()) return "no line to move";
        // Moved to another program and position.
        db().exec("UPDATE batting_lines SET program_id = 1 + program_id % 8, position = 'DH' WHERE " + key);
        return "a line moved";
      }
      case 7: {
        // A game's lines removed and stored again, in one transaction.
        SQLite::Statement g(db(), "SELECT MAX(game_id) FROM batting_lines b JOIN games x ON x.id = b.game_id "
                                  "WHERE x.year = ?1");
        g.bind(1, year);
        // MAX over no rows still answers one row, holding null, so the null check is the one that
        // catches a year without lines.
        if (!g.executeStep() || g.getColumn(0).isNull()) return "no game to store again";
        const std::string id = std::to_string(g.getColumn(0).getInt64());
        // Ends the read before the tables change; SQLite refuses to drop a table while a read on
        // the same connection is still running.
        g.reset();
        db().exec("BEGIN");
        db().exec("CREATE TEMP TABLE b AS SELECT * FROM batting_lines WHERE game_id = " + id);
        db().exec("CREATE TEMP TABLE p AS SELECT * FROM pitching_lines WHERE game_id = " + id);
        db().exec("DELETE FROM batting_lines WHERE game_id = " + id);
        db().exec("DELETE FROM pitching_lines WHERE game_id = " + id);
        // Checked inside the transaction, where the game has no lines at all, so a removal that
        // the later insert would cancel out can't hide.
        expect_kept("lines removed");
        db().exec("INSERT INTO batting_lines SELECT * FROM temp.b");
        db().exec("INSERT INTO pitching_lines SELECT * FROM temp.p");
        db().exec("DROP TABLE temp.b");
        db().exec("DROP TABLE temp.p");
        db().exec("COMMIT");
        return "a game stored again";
      }
      case 8:
        if (rng() % 2 == 0) {
          kill_and_reopen();
          return "killed and opened";
        }
        reopen();
        return "closed and opened";
      // Reads should leave the sums as they are; these run between changes so that the next
      // comparison would show it if they didn't.
      default:
        ok("team_ranks", R"({"programId":1})");
        ok("league_team_stats", "{}");
        ok("lineup");
        return "the reads";
    }
  }

  // Declared first because file and platform are built from it. Members are destroyed in reverse
  // order, so the session closes its connection before the folder goes.
  test::TempDir dir;
  fs::path file = dir.path() / "kept.sqlite";
  Session session;
  test::FakePlatform platform{dir.path()};
  // The fixed seed makes each run take the same steps, so a failing step number can be found
  // again.
  std::mt19937 rng{20270};
};

TEST_F(KeptTotals, EveryStepOfTwoSeasonsKeepsTheSumsOfTheBoxLines) {
  expect_kept("the first day");
  int steps = 0;
  for (int season = 0; season < 2; ++season) {
    json::value state = ok("game_state");
    while (state.at("phase").as_string() == "regular_season" || state.at("phase").as_string() == "postseason") {
      // Some steps play no game, so the loop needs a bound in case the season stops moving
      // forward.
      ASSERT_LT(steps, 1000);
      const std::string name = step();
      ++steps;
      expect_kept(name + " (step " + std::to_string(steps) + ")");
      // Stops at the first wrong step, since the sums would stay wrong and bury its name under
      // later failures.
      if (HasFailure()) return;
      state = ok("game_state");
      // Advancing as soon as it is allowed takes the regular season into the postseason, and the
      // postseason out of the loop.
      if (state.at("can_advance").as_bool()) state = ok("advance");
    }
    // The second season ends with its postseason; by then the comparisons have covered a pruned
    // year beside a live one.
    if (season == 1) break;
    // The offseason through to the next regular season: the preseason prunes the closed
    // year's lines but the user's.
    const test::CommandRunner runner = [&](std::string_view name, const std::string& args) { return ok(name, args); };
    // Each pass plays one phase. The bound of 12 leaves a stuck offseason to the checks below,
    // which also make sure that the year has turned.
    for (int guard = 0; guard < 12 && state.at("phase").as_string() != "regular_season"; ++guard) {
      state = test::play_phase(runner, state);
      expect_kept("the phase " + std::string(state.at("phase").as_string()));
    }
    ASSERT_EQ(state.at("phase").as_string(), "regular_season");
    ASSERT_EQ(state.at("year").as_int64(), 2028);
  }
  // Guards against a walk that ends early and passes after comparing next to nothing.
  EXPECT_GT(steps, 100);
}

}  // namespace
}  // namespace hm::app
