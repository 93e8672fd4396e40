/*
 * Pauses the connection's triggers for a run of games and adds the totals they would have kept in
 * one write at the end. The constructor pauses only when every named trigger exists, and paused_
 * remembers that it did. add_run ends the pause and writes the tally; a run that never gets that
 * far has its triggers restored by the destructor.
 */
#include "app/season/run_line_totals.hpp"

#include <array>
#include <string>
#include <string_view>

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include "app/games/line_totals_tally.hpp"
#include "app/save/columns.hpp"
#include "engine/panic.hpp"

namespace hm::app {

namespace {

constexpr std::array<std::string_view, 15> kTriggers = {
    "batting_line_totals_insert",    "batting_line_totals_delete",    "batting_line_totals_update",
    "pitching_line_totals_insert",   "pitching_line_totals_delete",   "pitching_line_totals_update",
    "player_batting_totals_insert",  "player_batting_totals_delete",  "player_batting_totals_update",
    "player_pitching_totals_insert", "player_pitching_totals_delete", "player_pitching_totals_update",
    "player_position_totals_insert", "player_position_totals_delete", "player_position_totals_update",
};

}  // namespace

RunLineTotals::RunLineTotals(SQLite::Database& db) : db_(db) {
  SQLite::Statement present(db, "SELECT COUNT(*) FROM sqlite_schema WHERE type = 'trigger' AND name = ?1");
  for (std::string_view name : kTriggers) {
    present.reset();
    present.bind(1, std::string(name));
    present.executeStep();
    // A save without every trigger keeps whatever it keeps line by line.
    if (column_i64(present, 0) == 0) return;
  }
  // The flag belongs to the connection, not to the named triggers, so other triggers in the schema
  // are silent as well during the pause.
  set_triggers(false);
}

RunLineTotals::~RunLineTotals() {
  // Never throws here: switching a connection flag back fails only on a bad handle.
  if (paused_) sqlite3_db_config(db_.getHandle(), SQLITE_DBCONFIG_ENABLE_TRIGGER, 1, nullptr);
}

void RunLineTotals::set_triggers(bool on) {
  const int rc = sqlite3_db_config(db_.getHandle(), SQLITE_DBCONFIG_ENABLE_TRIGGER, on ? 1 : 0, nullptr);
  HM_ASSERT(rc == SQLITE_OK, "the connection refused to switch its triggers");
  paused_ = !on;
}

void RunLineTotals::add_run(const LineTotalsTally& tally, std::int64_t year) {
  if (!paused_) return;
  // This clears paused_, so a second call returns above instead of adding a tally twice, and the
  // destructor has nothing left to restore.
  set_triggers(true);
  tally.write(db_, year);
}

}  // namespace hm::app
