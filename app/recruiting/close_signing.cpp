/*
 * Ends signing in three steps on the caller's database: leftover recruits of the year change
 * status, each program below its roster limit gets generated players, and the recruiting week is
 * set to closed. Programs are read into memory first, then handled one at a time in id order,
 * sharing one prepared position query and one PlayerInserter.
 */
#include "app/recruiting/close_signing.hpp"

#include <algorithm>
#include <optional>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/lib/app_error.hpp"
#include "app/recruiting/insert_generated_players.hpp"
#include "app/save/columns.hpp"
#include "app/save/game_row.hpp"
#include "app/save/row_collectors.hpp"
#include "engine/recruiting/calendar.hpp"
#include "engine/rng.hpp"
#include "engine/world/roster_fill.hpp"
#include "engine/world/world_data.hpp"

namespace hm::app {

namespace {

struct ProgramFillRow {
  std::int64_t id = 0;
  std::int64_t prestige = 0;
  double lat = 0.0;
  double lon = 0.0;
  std::int64_t roster_limit = 0;
};

// Returns nothing both at the end of the rows and on a database error; only the latter sets
// `error`, so callers must check it after their loop.
std::optional<ProgramFillRow> next_program_fill_row(SQLite::Statement& rows, std::optional<AppError>& error) {
  try {
    if (!rows.executeStep()) return std::nullopt;
    return ProgramFillRow{column_i64(rows, 0), column_i64(rows, 1), rows.getColumn(2).getDouble(),
                          rows.getColumn(3).getDouble(), column_i64(rows, 4)};
  } catch (const SQLite::Exception& e) {
    error = AppError::database(e.what());
    return std::nullopt;
  }
}

}  // namespace

void close_signing(SQLite::Database& db, const GameRow& row) {
  SQLite::Statement unsigned_recruits(db, "UPDATE players SET status = 'unsigned' WHERE status = 'recruit' AND hs_class = ?1");
  unsigned_recruits.bind(1, row.year);
  unsigned_recruits.exec();

  const engine::WorldData& world = engine::shared_world_data();
  SQLite::Statement programs(db, "SELECT id, prestige, lat, lon, roster_limit FROM programs ORDER BY id");
  std::vector<ProgramFillRow> fill;
  std::optional<AppError> error;
  while (auto p = next_program_fill_row(programs, error)) fill.push_back(*p);
  if (error) throw *error;

  const std::uint64_t base =
      engine::seed_hash(static_cast<std::uint64_t>(row.seed), engine::tags::walk_ons, row.year);
  SQLite::Statement positions(db, "SELECT position FROM players WHERE program_id = ?1 AND status = 'rostered'");
  PlayerInserter inserter(db);
  for (const ProgramFillRow& p : fill) {
    positions.bind(1, p.id);
    engine::PositionCounts counts{};
    std::int64_t rostered = 0;
    while (auto text = read_text_row(positions, error)) {
      const auto position = engine::parse_position(*text);
      if (!position) throw AppError::damaged(engine::unknown_position_text(*text));
      // Positions are tallied as well as the total, because fill_roster is given what the roster
      // already holds.
      ++counts[engine::index_of(*position)];
      ++rostered;
    }
    // SQLite refuses new bindings on a statement that has been stepped but not reset, so this must
    // come before the next program's bind.
    positions.reset();
    if (error) throw *error;
    // Also keeps the subtraction below positive before its cast to an unsigned size: a limit of 35
    // with 31 rostered asks for 4 players.
    if (rostered >= p.roster_limit) continue;

    engine::Rng rng(engine::continue_hash(base, p.id));
    // Clamped before narrowing, as a large value would not fit an int8: 300 becomes 99 instead of
    // wrapping to 44.
    const auto prestige = static_cast<std::int8_t>(std::clamp<std::int64_t>(p.prestige, 0, 99));
    for (const engine::Player& walk_on :
         engine::fill_roster(world, counts, static_cast<std::size_t>(p.roster_limit - rostered), prestige, p.lat,
                             p.lon, static_cast<std::int32_t>(row.year), rng))
      inserter.insert(p.id, "rostered", walk_on);
  }

  SQLite::Statement week(db, "UPDATE game SET recruiting_week = ?1 WHERE id = 1");
  week.bind(1, engine::kSigningClosed);
  week.exec();
}

}  // namespace hm::app
