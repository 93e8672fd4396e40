// budget, set_allocation and allocation_forecast; the area's registration.
#include "app/budget/budget_commands.hpp"

#include <boost/json.hpp>
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/budget/budget_guard.hpp"
#include "app/budget/budget_view.hpp"
#include "app/budget/program_allocation.hpp"
#include "app/db/transaction.hpp"
#include "app/lib/command_table.hpp"
#include "app/lib/with_open_save.hpp"
#include "app/save/game_row.hpp"
#include "engine/development/development_factors.hpp"
#include "engine/finance/allocation.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

json::value budget(CommandCall& call) {
  return with_open_save(call.session, [&](OpenSave& save) -> json::value {
    SQLite::Database& db = *save.conn;
    return serialize_budget_view(build_budget_view(db, load_game_row(db)));
  });
}

json::value set_allocation(CommandCall& call) {
  const std::int64_t development = call.args.i64("development");
  const std::int64_t recruiting = call.args.i64("recruiting");
  return with_open_save(call.session, [&](OpenSave& save) -> json::value {
    SQLite::Database& db = *save.conn;
    const GameRow row = load_game_row(db);
    // The guard runs before the transaction begins, so a call in the wrong phase throws with
    // nothing started or changed.
    const std::int64_t program = budget_phase_program(row);
    Transaction tx(db);
    set_program_allocation(db, program, row.year, development, recruiting);
    tx.commit();
    // Built after the commit by reading the database again, so the reply shows what was saved and
    // not just the amounts passed in.
    return serialize_budget_view(build_budget_view(db, row));
  });
}

// Puts the two amounts through the same engine functions build_budget_view uses for the current
// books, so equal amounts give equal figures in both. It opens no save, checks no phase and stores
// nothing, so it can be called while the user is still choosing.
json::value allocation_forecast(CommandCall& call) {
  const std::int64_t development = call.args.i64("development");
  const std::int64_t recruiting = call.args.i64("recruiting");
  json::object out;
  out["development_input"] = engine::money_rating(development);
  out["bonus_pitches"] = engine::bonus_pitches(recruiting);
  out["bonus_scouts"] = engine::bonus_scouts(recruiting);
  return out;
}

}  // namespace

void add_budget_view_commands(CommandTable& table) {
  table.add({"budget", true, CommandThread::Pool, budget});
  table.add({"set_allocation", true, CommandThread::Pool, set_allocation});
  table.add({"allocation_forecast", false, CommandThread::Pool, allocation_forecast});
}

// The one entry point for the whole area: a command added to any of the three groups is registered
// without a change here.
void register_budget_commands(CommandTable& table) {
  add_budget_view_commands(table);
  add_project_commands(table);
  add_staff_commands(table);
}

}  // namespace hm::app
