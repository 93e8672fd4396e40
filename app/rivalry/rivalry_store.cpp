/*
 * Moves rivalry data between the database and the engine's types. On the reading side it loads the
 * stored heat and turns a year's games and final standings into meetings the engine can weigh. On
 * the writing side it upserts the changed pairs and brings the rivalries list in line with the
 * engine's choice. Pairs are keyed by program_a and program_b throughout, and callers must keep
 * the order in which the engine gives them.
 */
#include "app/rivalry/rivalry_store.hpp"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/db/insert_rows_sql.hpp"
#include "app/db/raw_rows.hpp"
#include "app/db/run_statement.hpp"
#include "app/save/column_values.hpp"
#include "app/save/columns.hpp"
#include "engine/bracket_stage.hpp"
#include "engine/history/season_outcome.hpp"
#include "engine/season_finish.hpp"

namespace hm::app {

namespace {

using season_columns::u32;

// Innings from the away row of a linescore: "0,1,0|2,0" has 3.
std::uint32_t linescore_innings(std::string_view text) {
  // Without a bar, find returns npos and substr takes the whole text. Commas separate innings, so
  // two commas mean three innings, and an empty text counts as one.
  const std::string_view away = text.substr(0, text.find('|'));
  return static_cast<std::uint32_t>(std::count(away.begin(), away.end(), ',') + 1);
}

// The year's played games in index order, with what puts them in calendar order (day,
// slot, id): sorted here rather than by SQLite, which would carry each linescore through
// its sorter.
constexpr const char* kPlayedGames =
    "SELECT year, stage, home_id, away_id, home_runs, away_runs, linescore IS NOT NULL, linescore, day, "
    "slot, id FROM games WHERE year = ?1 AND home_runs IS NOT NULL";

// Holds the sort keys next to the game, because RivalryGame is passed on without them once the
// order is settled.
struct CalendarGame {
  std::int64_t day = 0, slot = 0, id = 0;
  engine::RivalryGame game;
};

}  // namespace

std::optional<std::int64_t> first_season_year(SQLite::Database& db) {
  SQLite::Statement q(db, "SELECT MIN(year) FROM seasons");
  // MIN returns a row even over an empty table; it is then null and becomes an empty result.
  q.executeStep();
  return column_optional_i64(q, 0);
}

engine::Running load_rivalry_heat(SQLite::Database& db) {
  // In key order, so each pair goes in at the end.
  SQLite::Statement q(db, "SELECT program_a, program_b, weight, meetings, a_wins FROM rivalry_heat "
                          "ORDER BY program_a, program_b");
  engine::Running out;
  while (q.executeStep()) {
    // The end hint makes each insertion constant time as long as the rows arrive in key order. Out
    // of order the map would still be right, only slower to build.
    out.insert_or_assign(out.end(), {column_i64(q, 0), column_i64(q, 1)},
                         engine::PairRunning{column_f64(q, 2), u32(q, 3), u32(q, 4)});
  }
  return out;
}

// Works in passes that depend on each other: finishes first, then the games in calendar order,
// then the elimination flags, which need every program's last game. The top two of each conference
// are read separately at the end.
SeasonMeetings rivalry_heat_for_season(SQLite::Database& db, std::int64_t year) {
  std::unordered_map<std::int64_t, engine::SeasonFinish> finish;
  {
    SQLite::Statement q(db, "SELECT program_id, year, finish FROM seasons WHERE year = ?1");
    q.bind(1, year);
    while (q.executeStep()) {
      finish[column_i64(q, 0)] = engine::parse_finish(column_text(q, 2)).value_or(engine::SeasonFinish::none);
    }
  }
  SeasonMeetings out;
  std::unordered_map<std::int64_t, std::size_t> last_game;
  {
    std::vector<CalendarGame> played;
    RawRows q(db, kPlayedGames);
    q.bind(1, year);
    while (q.step()) {
      CalendarGame& c = played.emplace_back();
      engine::RivalryGame& g = c.game;
      g.year = q.i64(0);
      g.stage = static_cast<engine::GameStage>(engine::parse_bracket_stage(q.text(1)));
      g.home_id = q.i64(2);
      g.away_id = q.i64(3);
      g.home_runs = q.u32(4);
      g.away_runs = q.u32(5);
      // A game without a linescore is taken to have gone nine innings.
      g.innings = q.i64(6) != 0 ? linescore_innings(q.text(7)) : 9;
      c.day = q.i64(8);
      c.slot = q.i64(9);
      c.id = q.i64(10);
    }
    // The id settles games that share a day and slot, so the order is the same on every run.
    std::sort(played.begin(), played.end(), [](const CalendarGame& a, const CalendarGame& b) {
      return std::tie(a.day, a.slot, a.id) < std::tie(b.day, b.slot, b.id);
    });
    out.games.reserve(played.size());
    for (CalendarGame& c : played) {
      engine::RivalryGame& g = c.game;
      const auto h = finish.find(g.home_id);
      const auto a = finish.find(g.away_id);
      // Both programs need a season row and a tournament finish; a side without a season row makes
      // this false.
      g.both_in_field = h != finish.end() && a != finish.end() && engine::made_tournament(h->second) &&
                        engine::made_tournament(a->second);
      // Later games overwrite earlier ones, so after the loop each program maps to the index of
      // its final game. This holds only because the games are already sorted.
      last_game[g.home_id] = out.games.size();
      last_game[g.away_id] = out.games.size();
      out.games.push_back(g);
    }
  }
  for (std::size_t i = 0; i < out.games.size(); ++i) {
    engine::RivalryGame& g = out.games[i];
    if (g.stage == engine::GameStage::regular) continue;
    const std::int64_t loser = g.home_runs > g.away_runs ? g.away_id : g.home_id;
    // A postseason loss ends a season only if the loser never plays again. A program that loses
    // game 40 and returns in game 43 is not eliminated at 40, but is if it loses 43. The lookup
    // cannot fail, since both sides of every game were recorded above.
    g.elimination = finish.contains(loser) && last_game.at(loser) == i;
  }
  // (conference) -> rows of (conf_rank, program)
  std::map<std::int64_t, std::vector<std::pair<std::int64_t, std::int64_t>>> groups;
  {
    // A season without its own conference is grouped under the program's present one. Unranked
    // rows drop out, because null fails the comparison.
    SQLite::Statement q(db,
                        "SELECT s.year, COALESCE(s.conference_id, p.conference_id), s.conf_rank, s.program_id\n"
                        "FROM seasons s JOIN programs p ON p.id = s.program_id WHERE s.year = ?1 AND s.conf_rank <= 2");
    q.bind(1, year);
    while (q.executeStep()) groups[column_i64(q, 1)].emplace_back(column_i64(q, 2), column_i64(q, 3));
  }
  for (auto& [conference, rows] : groups) {
    std::sort(rows.begin(), rows.end());
    // Sorting puts rank 1 ahead of rank 2, and both must be there. A conference with a single
    // ranked program, or two programs at rank 1, adds no pair.
    if (rows.size() >= 2 && rows[0].first == 1 && rows[1].first == 2) {
      out.top_two.push_back({year, rows[0].second, rows[1].second});
    }
  }
  return out;
}

// Writes current totals, not differences, so saving the same pairs again leaves the same values.
// Every pair must be in running, or at() throws.
void save_rivalry_heat(SQLite::Database& db, const engine::Running& running,
                       const std::vector<engine::ProgramPair>& pairs) {
  // A close touches some thousands of pairs late in a career: a few dozen go in a statement.
  constexpr std::size_t kPerStatement = 32;
  constexpr std::size_t kColumns = 5;
  insert_rows_in_order(
      db, "INSERT INTO rivalry_heat (program_a, program_b, weight, meetings, a_wins) VALUES ", kColumns,
      pairs.size(), kPerStatement,
      [&](SQLite::Statement& upsert, int at, std::size_t i) {
        const engine::ProgramPair& pair = pairs[i];
        const engine::PairRunning& e = running.at(pair);
        // The five binds must follow the column list in the statement, since at steps through
        // consecutive parameters for one row.
        upsert.bind(at++, pair.first);
        upsert.bind(at++, pair.second);
        upsert.bind(at++, e.weight);
        upsert.bind(at++, static_cast<std::int64_t>(e.meetings));
        upsert.bind(at++, static_cast<std::int64_t>(e.a_wins));
      },
      "\nON CONFLICT (program_a, program_b) DO UPDATE SET\n"
      "weight = excluded.weight, meetings = excluded.meetings, a_wins = excluded.a_wins");
}

// Makes the table hold exactly the given rivalries while keeping the rows that survive. Emptying
// it and inserting afresh would lose the year each rivalry began.
void rebuild_rivalries(SQLite::Database& db, std::int64_t year, const std::vector<engine::PairHeat>& rivalries) {
  std::set<engine::ProgramPair> wanted;
  for (const engine::PairHeat& r : rivalries) wanted.insert({r.program_a, r.program_b});
  // Pairs to drop are collected first, so no row is deleted while the query over the same table is
  // still being stepped.
  std::vector<engine::ProgramPair> gone;
  {
    SQLite::Statement q(db, "SELECT program_a, program_b FROM rivalries");
    while (q.executeStep()) {
      engine::ProgramPair pair{column_i64(q, 0), column_i64(q, 1)};
      if (!wanted.contains(pair)) gone.push_back(pair);
    }
  }
  SQLite::Statement drop(db, "DELETE FROM rivalries WHERE program_a = ?1 AND program_b = ?2");
  for (const engine::ProgramPair& pair : gone) run_statement(drop, pair.first, pair.second);
  // On conflict only heat changes. A rivalry stored in 2030 and picked again in 2034 keeps 2030 as
  // since; one that was dropped in between starts again with 2034.
  SQLite::Statement upsert(db,
                           "INSERT INTO rivalries (program_a, program_b, since, heat) VALUES (?1, ?2, ?3, ?4)\n"
                           "ON CONFLICT (program_a, program_b) DO UPDATE SET heat = excluded.heat");
  for (const engine::PairHeat& r : rivalries) run_statement(upsert, r.program_a, r.program_b, year, r.heat);
}

}  // namespace hm::app
