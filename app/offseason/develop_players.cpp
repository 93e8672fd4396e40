// The yearly development of every returning player, run on entering `development`.
#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/offseason/offseason_steps.hpp"
#include "app/offseason/stored_ratings.hpp"
#include "app/save/columns.hpp"
#include "app/save/game_row.hpp"
#include "app/save/read_ratings.hpp"
#include "app/save/stored_texts.hpp"
#include "app/training/development_factors.hpp"
#include "engine/development/development_factors.hpp"
#include "engine/development/growth.hpp"
#include "engine/rng.hpp"
#include "engine/top_four_average.hpp"

namespace hm::app {

namespace {

// Id, program, position and potential come first, in columns 0 to 3.
constexpr int kFirstRatingColumn = 4;

using ProgramMap = std::unordered_map<std::int64_t, std::vector<std::int32_t>>;

// Groups the development ratings of all coaches by program. Coaches without a program are skipped,
// and a program without coaches gets no entry, which later means that its players have no program
// factors.
ProgramMap load_staff_ratings(SQLite::Database& db) {
  SQLite::Statement q(db, "SELECT program_id, development FROM coaches WHERE program_id IS NOT NULL");
  ProgramMap out;
  while (q.executeStep()) out[column_i64(q, 0)].push_back(static_cast<std::int32_t>(column_i64(q, 1)));
  return out;
}

// Each player's fraction of his program's plate appearances plus his fraction of its outs,
// from the year's kept line totals (the box lines' sums by player and program). A row of
// a player without lines of one kind adds nothing to that kind's sums.
std::unordered_map<std::int64_t, double> load_playing_time(SQLite::Database& db, std::int64_t year) {
  std::unordered_map<std::int64_t, double> share;
  struct Line {
    std::int64_t player, program, sum;
  };
  std::vector<Line> lines;
  std::unordered_map<std::int64_t, std::int64_t> totals;
  // The first pass covers plate appearances and the second outs, both adding to the same share.
  // With 60 of a program's 600 plate appearances and 30 of its 300 outs, a player gets 0.1 + 0.1 =
  // 0.2.
  for (const char* sql : {"SELECT player_id, program_id, pa FROM player_line_totals WHERE year = ?1\n"
                          "ORDER BY player_id, program_id",
                          "SELECT player_id, program_id, p_outs FROM player_line_totals WHERE year = ?1\n"
                          "ORDER BY player_id, program_id"}) {
    SQLite::Statement q(db, sql);
    q.bind(1, year);
    lines.clear();
    totals.clear();
    while (q.executeStep()) {
      const Line line{column_i64(q, 0), column_i64(q, 1), column_i64(q, 2)};
      // The lines are kept because no fraction can be worked out until the program's total is
      // complete.
      totals[line.program] += line.sum;
      lines.push_back(line);
    }
    for (const Line& line : lines) {
      // The floor of 1 prevents a division by zero when a program's total is 0. A player with
      // lines for two programs gets the sum of his fractions of each.
      share[line.player] += static_cast<double>(line.sum) / static_cast<double>(std::max<std::int64_t>(totals[line.program], 1));
    }
  }
  return share;
}

// "UPDATE players SET contact = ?2, power = ?3, ... WHERE id = ?1" for the set.
std::string update_sql(bool pitcher) {
  std::string sql = "UPDATE players SET ";
  int parameter = 2;
  // The names must come in the same order as the values of engine::Ratings, since the caller binds
  // the values by index.
  for (std::string_view column : engine::rating_column_names(pitcher)) {
    if (parameter > 2) sql += ", ";
    sql += std::string(column) + " = ?" + std::to_string(parameter++);
  }
  return sql + " WHERE id = ?1";
}

}  // namespace

// Loads what is shared by many players first, then takes the players one at a time in id order:
// works out his multiplier, grows his ratings, and writes the new ratings and a development row.
// Players of the user's program also get a row that explains their growth.
void develop_players(SQLite::Database& db, const GameRow& row) {
  const std::int64_t year = row.year;
  const ProgramMap staff = load_staff_ratings(db);
  const auto playing_time = load_playing_time(db, year);

  // Last year's ratings after development come with each player, found by the key of the
  // development row rather than by reading every year's rows.
  SQLite::Statement players(db, "SELECT p.id, p.program_id, p.position, p.potential, " +
                                    std::string(engine::hitting_columns) + ", " +
                                    std::string(engine::pitching_columns) +
                                    ", d.ratings_after\nFROM players p LEFT JOIN development d ON d.player_id = p.id "
                                    "AND d.year = ?2\nWHERE p.status = 'rostered' AND p.hs_class < ?1 ORDER BY p.id");
  // Only players with an hs_class before this year are taken, so those who arrive with this year's
  // class are not developed yet.
  players.bind(1, year);
  // The join looks for the previous year's row. A player without one is still returned, with a
  // null in the last column.
  players.bind(2, year - 1);
  // Taken from the column count, so it stays right if the number of rating columns changes.
  const int last_year_column = players.getColumnCount() - 1;

  std::unordered_map<std::int64_t, DevelopmentFactors> factors;
  DevelopmentFactorsReader factor_reader(db, load_game_year(db));
  // The factors are worked out once per program and not for each of its players. Only programs
  // with at least one coach are in this map.
  for (const auto& [program, ratings] : staff) {
    factors.emplace(program, factor_reader.read(program, engine::top_four_average(ratings)));
  }
  const TrainingGains gains = load_training_gains(db, year, std::nullopt);

  // The table is emptied first, so it ends up holding the rows of this run alone.
  db.exec("DELETE FROM growth_factors");
  SQLite::Statement insert_factors(db,
                                   "INSERT INTO growth_factors (player_id, year, staff, budget, facility, share, roll, ceiling) "
                                   "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
  SQLite::Statement update_hitter(db, update_sql(false));
  SQLite::Statement update_pitcher(db, update_sql(true));
  SQLite::Statement insert_development(db,
                                       "INSERT INTO development (player_id, year, ovr_before, ovr_after, ratings_before, "
                                       "ratings_after) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");

  // The part of the seed that all players share in one year; each player's id is mixed in below.
  const std::uint64_t key = engine::seed_hash(static_cast<std::uint64_t>(row.seed), engine::tags::development, year);
  while (players.executeStep()) {
    const std::int64_t id = column_i64(players, 0);
    const std::optional<std::int64_t> program = column_optional_i64(players, 1);
    const engine::Position position = stored_position(column_text(players, 2));
    const engine::Grade potential = stored_grade(column_text(players, 3));
    // Not const, as develop_player changes these values in place.
    engine::Ratings tenths = read_rating_tenths(players, kFirstRatingColumn, position);
    const bool pitcher = engine::is_pitcher_position(position);

    // A player without a program, or whose program has no coaches, finds no factors. His
    // multiplier then rests on playing time alone, with 1.0 for the program.
    const auto found = program ? factors.find(*program) : factors.end();
    const DevelopmentFactors* program_factors = found == factors.end() ? nullptr : &found->second;
    const auto share_it = playing_time.find(id);
    const double share = share_it == playing_time.end() ? 0.0 : share_it->second;
    const double multiplier = (program_factors ? program_factors->multiplier(position) : 1.0) *
                              engine::playing_time_factor(share);
    // Each player gets his own generator, so his growth does not depend on who was developed
    // before him.
    engine::Rng rng(engine::splitmix64(key ^ static_cast<std::uint64_t>(id)));

    // Must be taken before the growth below, which overwrites the tenths it is made from.
    const engine::Ratings before = engine::ratings_to_points(tenths);
    std::string before_text = ratings_text(before);
    if (!players.isColumnNull(last_year_column)) {
      if (const auto parsed = parse_stored_ratings(column_text(players, last_year_column), pitcher)) {
        // The text is cleared when it can be rebuilt: last year's ratings plus this year's
        // training gains give the ratings before development. If a stored 50 and a gain of 2 meet
        // a present 52, and all other ratings match too, nothing needs storing. With no earlier
        // row, unreadable text or any difference, the full text is kept.
        const auto g = gains.find(id);
        if (add_training_gains(*parsed, g == gains.end() ? nullptr : &g->second) == before) before_text.clear();
      }
    }

    const engine::PlayerGrowth growth =
        engine::develop_player(tenths, position, potential, multiplier, engine::kGrowthTuning, rng);

    // Both sides of the comparison are optional and two empty ones would count as equal, so the
    // first test keeps out players without a program when the user has none.
    if (row.user_program_id && program == row.user_program_id && program_factors) {
      insert_factors.reset();
      insert_factors.bind(1, id);
      insert_factors.bind(2, year);
      insert_factors.bind(3, program_factors->staff_rating);
      insert_factors.bind(4, program_factors->budget);
      insert_factors.bind(5, static_cast<std::int64_t>(program_factors->facility_level(position)));
      insert_factors.bind(6, share);
      insert_factors.bind(7, growth.roll);
      insert_factors.bind(8, growth.ceiling);
      insert_factors.exec();
    }

    // The two sets of ratings have different columns, so the position decides which prepared
    // statement is used.
    SQLite::Statement& update = pitcher ? update_pitcher : update_hitter;
    update.reset();
    update.bind(1, id);
    // Parameter 1 is the id, so rating 0 goes to ?2, rating 1 to ?3, and so on, as update_sql
    // numbered them.
    for (std::size_t i = 0; i < tenths.size(); ++i) update.bind(static_cast<int>(i) + 2, tenths[i]);
    update.exec();

    // Read from the same tenths that were just written, now grown, so the development row agrees
    // with the player's row.
    const engine::Ratings after = engine::ratings_to_points(tenths);
    insert_development.reset();
    insert_development.bind(1, id);
    insert_development.bind(2, year);
    // Both overalls are worked out from whole points, and the earlier one is stored even when its
    // ratings text was cleared.
    insert_development.bind(3, engine::overall_rating(position, before));
    insert_development.bind(4, engine::overall_rating(position, after));
    insert_development.bind(5, before_text);
    insert_development.bind(6, ratings_text(after));
    insert_development.exec();
  }
}

}  // namespace hm::app
