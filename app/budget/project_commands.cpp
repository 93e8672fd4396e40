// start_project and renovate: the user's facility projects.
#include <boost/json.hpp>
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/budget/budget_commands.hpp"
#include "app/budget/budget_guard.hpp"
#include "app/budget/budget_view.hpp"
#include "app/budget/facility_projects.hpp"
#include "app/db/transaction.hpp"
#include "app/lib/command_table.hpp"
#include "app/lib/with_open_save.hpp"
#include "app/save/game_row.hpp"
#include "app/save/json_forms.hpp"
#include "app/achievements/achievement_checker.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

// One of the five facility keys, exactly as written.
engine::FacilityKind deserialize_facility_kind(const json::value& v) {
  const std::string text = json_to_string(v);
  if (auto kind = engine::parse_facility_kind(text)) return *kind;
  throw ArgTypeError(unknown_variant_text(text, engine::kFacilityKeys));
}

json::value run_project(CommandCall& call, bool renovation) {
  const engine::FacilityKind kind = call.args.read("facility", deserialize_facility_kind);
  return with_open_save(call.session, [&](OpenSave& save) -> json::value {
    SQLite::Database& db = *save.conn;
    const GameRow row = load_game_row(db);
    const std::int64_t program = budget_phase_program(row);
    // The project, its charge, the books and the met booster wishes stand or fall together.
    Transaction tx(db);
    start_facility_project(db, program, row.year, kind, renovation);
    tx.commit();
    if (!renovation) check_achievements(save);
    return serialize_budget_view(build_budget_view(db, row));
  });
}

}  // namespace

void add_project_commands(CommandTable& table) {
  table.add({"start_project", true, CommandThread::Pool, [](CommandCall& call) { return run_project(call, false); }});
  table.add({"renovate", true, CommandThread::Pool, [](CommandCall& call) { return run_project(call, true); }});
}

}  // namespace hm::app
