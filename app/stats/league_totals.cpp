/*
 * Gathers league totals per year in a YearTotals map and turns each entry into a league context. A
 * year's totals come from its JSON text in league_years, or else, for a year in seasons, from sums
 * over player_seasons and player_fielding. The current year also gets the live sums while it has
 * no player_seasons rows. load_league_totals does this for all years at once and
 * load_league_context for one year in the same order of preference. The two row readers depend on
 * fixed column positions, so a query passed to them must keep their layout.
 */
#include "app/stats/league_totals.hpp"

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/lib/app_error.hpp"
#include "app/save/json_read_error.hpp"
#include "app/save/stored_texts.hpp"
#include "app/saves/year_lists.hpp"
#include "app/stats/league_totals_json.hpp"
#include "app/stats/live_league_totals.hpp"
#include "app/stats/stat_columns.hpp"

namespace hm::app {

namespace {


// add_totals_rows reads these columns by index: year at 0, batting counts at 1 to 10, pitching
// counts at 11 to 19 and def at 20. With GROUP BY, a year without rows gives no row at all instead
// of one row of NULLs.
constexpr const char* kSeasonTotals =
    "SELECT year, SUM(pa), SUM(ab), SUM(h), SUM(doubles), SUM(triples), SUM(hr), SUM(bb), "
    "SUM(hbp), SUM(sb), SUM(cs), SUM(p_g), SUM(p_gs), SUM(p_outs), SUM(p_r), SUM(p_er), "
    "SUM(p_hr), SUM(p_bb), SUM(p_hbp), SUM(p_so), SUM(p_def) FROM player_seasons "
    "WHERE year = ?1 GROUP BY year";

// The literal zeros stand in for player_id, program_id, g, po, a and e, which have no meaning in a
// league sum, so that the 15-column reader query_fielding_rows can be used here too.
constexpr const char* kSeasonFielding =
    "SELECT position, 0, year, 0, 0, SUM(pa), SUM(outs), 0, 0, 0, SUM(oaa), SUM(fld), "
    "SUM(rng), SUM(arm), SUM(frm) FROM player_fielding WHERE year = ?1 "
    "GROUP BY position ORDER BY position";

// A closed year (with season rows) whose totals were never stored: ?1 the year.
constexpr const char* kClosedWithoutTotals =
    "SELECT EXISTS (SELECT 1 FROM seasons s WHERE s.year = ?1) AND NOT EXISTS (SELECT 1 FROM "
    "league_years l WHERE l.year = ?1) AND EXISTS (SELECT 1 FROM player_seasons p WHERE p.year = ?1)";

void append_fielding(SQLite::Database& db, const char* sql, std::int64_t year,
                     std::vector<engine::Fielding>& into) {
  SQLite::Statement q(db, sql);
  q.bind(1, year);
  for (const FieldingRow& row : query_fielding_rows(q)) into.push_back(row.fielding);
}

// The text comes from the save, so a JsonReadError here means the save is damaged and is rethrown
// as that error with the same message. Other exceptions pass through unchanged.
engine::LeagueTotals read_stored_totals(const std::string& text) {
  try {
    return deserialize_league_totals(text);
  } catch (const JsonReadError& e) {
    throw AppError::damaged(e.what());
  }
}

// A SELECT EXISTS gives one row holding 0 or 1 whatever the tables contain, so a missing row is an
// error and not a "no".
bool query_bound_exists(SQLite::Database& db, const char* sql, std::int64_t year) {
  SQLite::Statement q(db, sql);
  q.bind(1, year);
  if (!q.executeStep()) throw SQLite::Exception(kNoRowsText);
  return column_i64(q, 0) != 0;
}

// Adds the live year's box-line sums into its entry.
void add_live_totals(SQLite::Database& db, std::int64_t year, YearTotals& into) {
  const engine::LeagueTotals live = live_league_totals(db, year);
  // Indexing creates an empty entry when the year has none, so a live year has a context even
  // before its first game. Fielding entries are appended, not merged by position.
  engine::LeagueTotals& t = into[year];
  engine::add_batting(t.batting, live.batting);
  engine::add_pitching(t.pitching, live.pitching);
  t.fielding.insert(t.fielding.end(), live.fielding.begin(), live.fielding.end());
}

}  // namespace

bool season_archived(SQLite::Database& db, std::int64_t year) {
  return query_bound_exists(db, "SELECT EXISTS (SELECT 1 FROM player_seasons WHERE year = ?1)", year);
}

std::vector<FieldingRow> query_fielding_rows(SQLite::Statement& query) {
  std::vector<FieldingRow> out;
  while (query.executeStep()) {
    FieldingRow& r = out.emplace_back();
    r.fielding.position = stored_position(column_text(query, 0));
    r.player_id = column_i64(query, 1);
    r.year = column_i64(query, 2);
    r.program_id = column_i64(query, 3);
    r.g = u32_or_zero(query, 4);
    r.fielding.pa = u32_or_zero(query, 5);
    r.fielding.outs = u32_or_zero(query, 6);
    r.po = u32_or_zero(query, 7);
    r.a = u32_or_zero(query, 8);
    r.e = u32_or_zero(query, 9);
    r.fielding.oaa = thousandths_or_zero(query, 10);
    r.fielding.fld = thousandths_or_zero(query, 11);
    r.fielding.rng = thousandths_or_zero(query, 12);
    r.fielding.arm = thousandths_or_zero(query, 13);
    r.fielding.frm = thousandths_or_zero(query, 14);
  }
  // Ends the pending read and lets the caller bind and run the statement again.
  query.reset();
  return out;
}

void add_totals_rows(SQLite::Statement& query, std::int64_t year, YearTotals& into) {
  query.bind(1, year);
  while (query.executeStep()) {
    // The entry is chosen by the row's own year column, not by the parameter, so a query that has
    // no natural year column must select ?1 first.
    engine::LeagueTotals& t = into[column_i64(query, 0)];
    engine::Batting b;
    // The order of these pointers is the column order of the SELECT; changing one without the
    // other puts counts into the wrong fields with no error.
    std::uint32_t* batting[] = {&b.pa, &b.ab, &b.h,   &b.doubles, &b.triples,
                                &b.hr, &b.bb, &b.hbp, &b.sb,      &b.cs};
    for (int i = 0; i < 10; ++i) *batting[i] = u32_or_zero(query, 1 + i);
    engine::Pitching p;
    std::uint32_t* pitching[] = {&p.g, &p.gs, &p.outs, &p.r, &p.er, &p.hr, &p.bb, &p.hbp, &p.so};
    // Counter 0 reads column 11 (g) and counter 8 reads column 19 (so), which leaves column 20 for
    // def.
    for (int i = 0; i < 9; ++i) *pitching[i] = u32_or_zero(query, 11 + i);
    p.def = thousandths_or_zero(query, 20);
    engine::add_batting(t.batting, b);
    engine::add_pitching(t.pitching, p);
  }
  query.reset();
}

engine::LeagueTotals sum_league_totals(SQLite::Database& db, std::int64_t year) {
  YearTotals sums;
  SQLite::Statement totals(db, kSeasonTotals);
  add_totals_rows(totals, year, sums);
  engine::LeagueTotals out;
  // A year without season rows has no entry, and its batting and pitching then stay at their
  // defaults. The fielding comes from its own query because it is grouped by position.
  if (auto it = sums.find(year); it != sums.end()) out = std::move(it->second);
  out.fielding = sum_league_fielding(db, year);
  return out;
}

std::vector<engine::Fielding> sum_league_fielding(SQLite::Database& db, std::int64_t year) {
  std::vector<engine::Fielding> out;
  append_fielding(db, kSeasonFielding, year, out);
  return out;
}

LeagueContexts league_contexts_by_year(YearTotals totals) {
  LeagueContexts out;
  for (auto& [year, t] : totals) {
    out.emplace(year, engine::league_position_averages(t.batting, t.pitching, t.fielding));
  }
  return out;
}

LeagueContexts load_league_totals(SQLite::Database& db, std::int64_t current_year) {
  YearTotals years;
  // Stored totals are read first, and the query below leaves out the years that have them, so
  // summing never replaces a stored entry.
  SQLite::Statement stored(db, "SELECT year, totals FROM league_years");
  while (stored.executeStep()) years[column_i64(stored, 0)] = read_stored_totals(column_text(stored, 1));

  const std::vector<std::int64_t> unstored =
      query_years(db,
                  "SELECT DISTINCT s.year FROM seasons s WHERE NOT EXISTS "
                  "(SELECT 1 FROM league_years l WHERE l.year = s.year) "
                  "AND EXISTS (SELECT 1 FROM player_seasons p WHERE p.year = s.year)");
  for (const std::int64_t year : unstored) years[year] = sum_league_totals(db, year);

  // Once the current year has season rows, its totals are already in the map or can be summed from
  // them; adding the live sums as well would count the season twice.
  if (!season_archived(db, current_year)) add_live_totals(db, current_year, years);
  return league_contexts_by_year(std::move(years));
}

std::optional<engine::LeagueContext> load_league_context(SQLite::Database& db, std::int64_t year,
                                                         std::int64_t current_year) {
  YearTotals years;
  SQLite::Statement stored(db, "SELECT totals FROM league_years WHERE year = ?1");
  stored.bind(1, year);
  if (stored.executeStep()) {
    // Stored totals win; the check for a closed year runs only when there are none.
    years[year] = read_stored_totals(column_text(stored, 0));
  } else if (query_bound_exists(db, kClosedWithoutTotals, year)) {
    years[year] = sum_league_totals(db, year);
  }
  if (year == current_year && !season_archived(db, year)) add_live_totals(db, year, years);
  const auto it = years.find(year);
  // Neither stored, closed nor live: the year has no totals to derive a context from.
  if (it == years.end()) return std::nullopt;
  return engine::league_position_averages(it->second.batting, it->second.pitching,
                                          it->second.fielding);
}

// The pointer refers into the map and is valid only as long as that entry exists.
const engine::LeagueContext* context_of(const LeagueContexts& contexts, std::int64_t year) {
  const auto it = contexts.find(year);
  return it == contexts.end() ? nullptr : &it->second;
}

}  // namespace hm::app
