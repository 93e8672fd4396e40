/*
 * Reads fielding rows from two tables and turns them into lines grouped by player. A reader
 * prepares the stored query, plus a live one while the current year is not archived; load then
 * binds a filter's values, runs what applies and appends live lines after stored ones. Both
 * queries share a column layout, so the same row reader and fielding_line serve both. The filter
 * given to load must be of the kind the reader was made with, because the SQL text and its
 * parameters are fixed by that kind.
 */
#include "app/stats/fielding_lines.hpp"

#include <SQLiteCpp/SQLiteCpp.h>

namespace hm::app {

namespace {

// The kept query must list its columns in this same order, as query_fielding_rows reads both;
// there `fo` stands in the place of `outs`.
constexpr const char* kStoredColumns =
    "SELECT position, player_id, year, program_id, g, pa, outs, po, a, e, oaa, fld, rng, arm, "
    "frm FROM player_fielding";
constexpr const char* kStoredOrder = " ORDER BY year, g DESC, position";

// The live year as the box-line triggers keep it, ?1 the current year: the rows in the
// order the box lines grouped by player, program and position gave, sorted by games.
constexpr const char* kKeptColumns =
    "SELECT position, player_id, ?1, program_id, g, pa, fo, po, a, e, oaa, fld, rng, arm, frm "
    "FROM player_position_totals WHERE year = ?1";
// Year is not a sort key here, since the query covers a single year.
constexpr const char* kKeptOrder = " ORDER BY g DESC, position";

struct Queries {
  std::string stored_where;
  std::string kept_where;
};

// Gives the SQL text for a kind of filter; its values are bound later. The kept conditions start
// with AND and number from ?2, because that query already has a WHERE with the current year as ?1.
Queries queries_for(const FieldingFilter& kind) {
  if (std::holds_alternative<ByPlayer>(kind)) return {" WHERE player_id = ?1", " AND player_id = ?2"};
  if (std::holds_alternative<ByProgramYear>(kind)) {
    return {" WHERE program_id = ?1 AND year = ?2", " AND program_id = ?2"};
  }
  if (std::holds_alternative<ByYear>(kind)) return {" WHERE year = ?1", ""};
  if (std::holds_alternative<ByPlayerYear>(kind)) {
    return {" WHERE player_id = ?1 AND year = ?2", " AND player_id = ?2"};
  }
  return {"", ""};
}

// No year means the filter spans all years, so the live one belongs to it too.
std::optional<std::int64_t> year_of(const FieldingFilter& f) {
  if (const auto* p = std::get_if<ByProgramYear>(&f)) return p->year;
  if (const auto* y = std::get_if<ByYear>(&f)) return y->year;
  if (const auto* py = std::get_if<ByPlayerYear>(&f)) return py->year;
  return std::nullopt;
}

void bind_stored(SQLite::Statement& q, const FieldingFilter& f) {
  if (const auto* p = std::get_if<ByPlayer>(&f)) q.bind(1, p->player_id);
  if (const auto* py = std::get_if<ByProgramYear>(&f)) {
    q.bind(1, py->program_id);
    q.bind(2, py->year);
  }
  if (const auto* y = std::get_if<ByYear>(&f)) q.bind(1, y->year);
  if (const auto* py = std::get_if<ByPlayerYear>(&f)) {
    q.bind(1, py->player_id);
    q.bind(2, py->year);
  }
}

// The year bound is the current one, never the filter's, so load must first check that the filter
// covers it.
void bind_live(SQLite::Statement& q, const FieldingFilter& f, std::int64_t current_year) {
  q.bind(1, current_year);
  if (const auto* p = std::get_if<ByPlayer>(&f)) q.bind(2, p->player_id);
  if (const auto* py = std::get_if<ByProgramYear>(&f)) q.bind(2, py->program_id);
  if (const auto* py = std::get_if<ByPlayerYear>(&f)) q.bind(2, py->player_id);
}

void append_lines(std::vector<FieldingRow> rows, const LeagueContexts& contexts,
                  FieldingLineMap& out) {
  for (const FieldingRow& row : rows) out[row.player_id].push_back(fielding_line(row, context_of(contexts, row.year)));
}

}  // namespace

engine::FieldingLine fielding_line(const FieldingRow& row, const engine::LeagueContext* context) {
  engine::FieldingLine line;
  line.year = row.year;
  line.program_id = row.program_id;
  line.fielding = row.fielding;
  line.oaa = row.fielding.oaa;
  line.fld = row.fielding.fld;
  line.rng = row.fielding.rng;
  line.arm = row.fielding.arm;
  line.frm = row.fielding.frm;
  // The averages are per out, so they are scaled by the outs played: 5 runs over 300 outs at an
  // average of 0.01 become 5 - 3 = 2. Without a context the runs stay as stored. `line.fielding`
  // keeps the unadjusted values either way.
  if (context != nullptr) {
    const engine::PositionAverages& avg = context->positions[engine::index_of(row.fielding.position)];
    const double outs = static_cast<double>(row.fielding.outs);
    line.oaa -= avg.oaa * outs;
    line.fld -= avg.fld * outs;
    line.rng -= avg.rng * outs;
    line.arm -= avg.arm * outs;
    line.frm -= avg.frm * outs;
  }
  line.g = row.g;
  line.pa = row.fielding.pa;
  line.outs = row.fielding.outs;
  line.po = row.po;
  line.a = row.a;
  line.e = row.e;
  line.position = row.fielding.position;
  return line;
}

FieldingLinesReader::FieldingLinesReader(SQLite::Database& db, const FieldingFilter& kind,
                                         std::int64_t current_year)
    : current_year_(current_year), live_open_(!season_archived(db, current_year)) {
  const Queries q = queries_for(kind);
  stored_ = std::make_unique<SQLite::Statement>(
      db, std::string(kStoredColumns) + q.stored_where + kStoredOrder);
  // An archived year gets no live query, so its rows are not added a second time from the kept
  // totals.
  if (live_open_) {
    live_ = std::make_unique<SQLite::Statement>(db, std::string(kKeptColumns) + q.kept_where + kKeptOrder);
  }
}

// Defined here because the header only declares Statement, and unique_ptr needs the full type to
// destroy it.
FieldingLinesReader::~FieldingLinesReader() = default;

FieldingLineMap FieldingLinesReader::load(const FieldingFilter& filter, const LeagueContexts& contexts) {
  FieldingLineMap out;
  bind_stored(*stored_, filter);
  append_lines(query_fielding_rows(*stored_), contexts, out);
  const std::optional<std::int64_t> year = year_of(filter);
  // A filter for an earlier year must skip this, or it would receive the current year's rows.
  if (live_ && (!year || *year == current_year_)) {
    bind_live(*live_, filter, current_year_);
    append_lines(query_fielding_rows(*live_), contexts, out);
  }
  return out;
}

FieldingLineMap load_fielding_lines(SQLite::Database& db, const FieldingFilter& filter,
                                    std::int64_t current_year, const LeagueContexts& contexts) {
  // For a single filter: the reader and its statements last for this one call.
  return FieldingLinesReader(db, filter, current_year).load(filter, contexts);
}

}  // namespace hm::app
