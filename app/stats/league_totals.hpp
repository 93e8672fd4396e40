// League totals of each season and the league context derived from them: stored for closed
// seasons in `league_years`, summed from season rows where that row is missing, and from
// the box lines while the current season is live.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/stats/league_context.hpp"

namespace SQLite {
class Database;
class Statement;
}

namespace hm::app {

using LeagueContexts = std::map<std::int64_t, engine::LeagueContext>;
using YearTotals = std::map<std::int64_t, engine::LeagueTotals>;

// One row of a fielding query. Its 15 columns: position, player_id, year, program_id, g,
// pa, outs, po, a, e, then oaa, fld, rng, arm, frm in thousandths.
struct FieldingRow {
  std::int64_t player_id = 0;
  std::int64_t year = 0;
  std::int64_t program_id = 0;
  engine::Fielding fielding;
  std::uint32_t g = 0, po = 0, a = 0, e = 0;
};

// Whether the year is closed: any player_seasons row carries it.
bool season_archived(SQLite::Database& db, std::int64_t year);

// Every row of the prepared, bound fielding query; NULL counts and thousandths read 0. A
// position text that is no code is a damaged save. The query is reset afterwards.
std::vector<FieldingRow> query_fielding_rows(SQLite::Statement& query);

// Runs the prepared totals query with ?1 = year; each row holds the year, the ten batting
// counts, the nine pitching counts and def in thousandths, and is added into its year's entry.
void add_totals_rows(SQLite::Statement& query, std::int64_t year, YearTotals& into);

// A closed year's totals from player_seasons and player_fielding (fielding by position text).
engine::LeagueTotals sum_league_totals(SQLite::Database& db, std::int64_t year);

// The fielding half of those totals: the year's player_fielding rows summed by position text.
std::vector<engine::Fielding> sum_league_fielding(SQLite::Database& db, std::int64_t year);

LeagueContexts league_contexts_by_year(YearTotals totals);

// Every year's context: stored totals, closed years without them, and the live current year.
LeagueContexts load_league_totals(SQLite::Database& db, std::int64_t current_year);

// One year's context as load_league_totals gives it, without reading the other years.
std::optional<engine::LeagueContext> load_league_context(SQLite::Database& db, std::int64_t year,
                                                         std::int64_t current_year);

// The year's context in the map, or null.
const engine::LeagueContext* context_of(const LeagueContexts& contexts, std::int64_t year);

}  // namespace hm::app
