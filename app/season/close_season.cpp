/*
 * Turns a year's stored results into its season history and new prestige. Records, RPI ranks,
 * conference places and bracket finishes are worked out first for the whole field; a single loop
 * over the programs then joins them by program id, scores each season, inserts its row and updates
 * the program. It relies on the caller's transaction, since a throw midway leaves the programs
 * before it already written.
 */
#include "app/season/close_season.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/game_state/brackets.hpp"
#include "app/save/columns.hpp"
#include "app/games/season_results.hpp"
#include "app/standings/results.hpp"
#include "engine/bracket_stage.hpp"
#include "engine/career/career_scores.hpp"
#include "engine/career/season_score.hpp"
#include "engine/rpi.hpp"
#include "engine/season_finish.hpp"

namespace hm::app {

using engine::SeasonFinish;

std::int64_t prestige_after(double score, std::int64_t before) {
  // Moves 15 percent of the gap: from 50, a score of 90 gives 56, while 53 gives 50.45 and rounds
  // back to 50.
  const double moved = std::round((score - static_cast<double>(before)) * 0.15 +
                                  static_cast<double>(before));
  // Tested before the clamp, which would let a NaN through to an integer cast that is undefined
  // for it.
  if (std::isnan(moved)) return 0;
  return static_cast<std::int64_t>(std::clamp(moved, 0.0, 99.0));
}

namespace {

std::unordered_map<std::int64_t, SeasonFinish> load_finishes(SQLite::Database& db,
                                                             std::int64_t year) {
  std::unordered_map<std::int64_t, SeasonFinish> finishes;
  SQLite::Statement st(db,
                       "SELECT t.program_id, b.stage FROM bracket_teams t "
                       "JOIN brackets b ON b.id = t.bracket_id WHERE b.year = ?1");
  st.bind(1, year);
  while (st.executeStep()) {
    const SeasonFinish reached =
        engine::finish_from_depth(engine::parse_bracket_stage(column_text(st, 1)));
    // A program may stand in several brackets; the larger value wins whatever the row order, which
    // relies on SeasonFinish being ordered from none upward.
    SeasonFinish& f = finishes.try_emplace(column_i64(st, 0), SeasonFinish::none).first->second;
    f = std::max(f, reached);
  }
  // Set last and outright, so the title replaces any bracket depth and needs no bracket row.
  if (const std::optional<std::int64_t> champion = load_national_champion(db, year)) {
    finishes[*champion] = SeasonFinish::champion;
  }
  return finishes;
}

}  // namespace

void close_season(SQLite::Database& db, std::int64_t year) {
  const SeasonResults results = load_season_results(db, year);
  const engine::RpiMap rpi = engine::rpi_map(results.games);

  // Only programs with an RPI are ranked.
  const engine::RankMap rpi_rank = rank_by_rpi(rpi);

  std::unordered_map<std::int64_t, std::int64_t> conf_rank;
  for (const engine::ConferenceStanding& c :
       conference_members_by_standing(db, results.records, rpi)) {
    for (std::size_t i = 0; i < c.members.size(); ++i) {
      conf_rank[c.members[i]] = static_cast<std::int64_t>(i + 1);
    }
  }

  const std::unordered_map<std::int64_t, SeasonFinish> finishes = load_finishes(db, year);

  struct ProgramRow {
    std::int64_t id, prestige, conference_id;
  };
  // Read in full before the loop: standing_fraction needs the size of the whole field, and the
  // updates then change no table still being stepped through.
  std::vector<ProgramRow> programs;
  SQLite::Statement read(db, "SELECT id, prestige, conference_id FROM programs ORDER BY id");
  while (read.executeStep()) {
    programs.push_back({column_i64(read, 0), column_i64(read, 1), column_i64(read, 2)});
  }

  SQLite::Statement insert(db,
                           "INSERT INTO seasons (program_id, year, w, l, conf_w, conf_l, "
                           "conf_rank, rpi_rank, finish, prestige_before, prestige_after, "
                           "conference_id) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, "
                           "?11, ?12)");
  SQLite::Statement update(db, "UPDATE programs SET prestige = ?1 WHERE id = ?2");
  for (const ProgramRow& p : programs) {
    const ProgramRecord record = record_of(results, p.id);
    auto rank = rpi_rank.find(p.id);
    const double x = engine::standing_fraction(
        rank == rpi_rank.end() ? std::nullopt : std::optional<std::uint64_t>(rank->second), programs.size());
    auto finish = finishes.find(p.id);
    const SeasonFinish f = finish == finishes.end() ? SeasonFinish::none : finish->second;
    const std::int64_t after = prestige_after(engine::season_score(x, f), p.prestige);
    auto conference = conf_rank.find(p.id);

    insert.bind(1, p.id);
    insert.bind(2, year);
    insert.bind(3, record.w);
    insert.bind(4, record.l);
    insert.bind(5, record.conf_w);
    insert.bind(6, record.conf_l);
    // Conference places count from 1, so 0 marks a program that no standing listed.
    insert.bind(7, conference == conf_rank.end() ? std::int64_t{0} : conference->second);
    if (rank != rpi_rank.end()) {
      insert.bind(8, rank->second);
    } else {
      // Binds NULL for a program without an RPI; reset keeps earlier bindings, so skipping this
      // would store the previous program's rank.
      insert.bind(8);
    }
    insert.bind(9, std::string(engine::finish_text(f)));
    insert.bind(10, p.prestige);
    insert.bind(11, after);
    insert.bind(12, p.conference_id);
    insert.exec();
    insert.reset();

    update.bind(1, after);
    update.bind(2, p.id);
    update.exec();
    update.reset();
  }
}

}  // namespace hm::app
