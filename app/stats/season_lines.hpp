// Reading a player's season lines from any row laid out in the fixed column order, and
// every player-season of a year: stored rows of closed years, box-line sums of the live one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/stats/season_lines.hpp"

namespace SQLite {
class Database;
class Statement;
}

namespace hm::app {

class RawRows;

// g, pa, ab, r, h, doubles, triples, hr, rbi, bb, so, hbp, sb, cs, sf from `first`; a NULL,
// negative or non-integer count is a database error.
engine::BattingLine read_batting_line(SQLite::Statement& row, int first);
// g, gs, w, l, sv, outs, h, r, er, bb, so, hr, hbp, then def in thousandths; NULL reads 0.
engine::PitchingLine read_pitching_line(SQLite::Statement& row, int first);
// The batting counts from `first` and the pitching counts (NULL reads 0) from first + 15,
// then the pitching def in thousandths, of a raw row into `s`.
void read_raw_counts(RawRows& row, int first, engine::SeasonWar& s);
// war, war_fld, war_arm, war_frm in thousandths; none while war is NULL.
std::optional<engine::PlayerValue> read_stored_war(SQLite::Statement& row, int first);

// The stored seasons of `year` (every year when none), in table order: by player, year and
// program.
std::vector<engine::SeasonWar> load_stored_season_war(SQLite::Database& db, std::optional<std::int64_t> year);
// The same seasons one at a time, for a reader that keeps them in a form of its own.
void for_each_stored_season(SQLite::Database& db, std::optional<std::int64_t> year,
                            const std::function<void(const engine::SeasonWar&)>& visit);
// The same for the players from `first` up to `end`, in table order.
void for_each_stored_season_of_players(SQLite::Database& db, std::int64_t first, std::int64_t end,
                                       const std::function<void(const engine::SeasonWar&)>& visit);
std::size_t count_stored_seasons(SQLite::Database& db);

// The stored seasons of `year` (every year when none), then, when that takes in the current
// year and it is not closed yet, its box-line sums per player and program in (player,
// program) order, without a stored value.
std::vector<engine::SeasonWar> load_season_war(SQLite::Database& db, std::optional<std::int64_t> year,
                                               std::int64_t current_year);

// The live year's box-line sums of one program's players, as load_season_war gives them for
// that program.
std::vector<engine::SeasonWar> load_live_program_lines(SQLite::Database& db, std::int64_t year,
                                                       std::int64_t program_id);

}  // namespace hm::app
