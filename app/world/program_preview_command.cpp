/*
 * Answers program_preview with one program's reserves, facilities, boosters, assistants and best
 * players. The program id is taken from the arguments first, and the queries then run inside the
 * with_open_save callback. The reserves query doubles as the check that the program exists, so the
 * later ones can take an empty result to mean the program has none.
 */
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include <boost/json.hpp>
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/budget/coach_rows.hpp"
#include "app/lib/app_error.hpp"
#include "app/lib/command_table.hpp"
#include "app/lib/with_open_save.hpp"
#include "app/save/columns.hpp"
#include "app/save/game_row.hpp"
#include "app/world/roster_with_ratings.hpp"
#include "app/world/world_commands.hpp"
#include "engine/finance/facility_kind.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

constexpr std::size_t kBestPlayers = 5;

// The kind is text from the save, so one the engine cannot parse is reported as damage instead of
// being shown raw.
std::string_view facility_label(std::string_view kind) {
  if (auto k = engine::parse_facility_kind(kind)) return engine::facility_label(*k);
  throw AppError::damaged("unknown facility kind: " + std::string(kind));
}

json::array facilities(SQLite::Database& db, std::int64_t program_id) {
  SQLite::Statement query(db, "SELECT kind, level FROM facilities WHERE program_id = ?1");
  query.bind(1, program_id);
  json::array out;
  while (query.executeStep()) {
    json::object f;
    f["label"] = facility_label(column_text(query, 0));
    f["level"] = column_i64(query, 1);
    out.push_back(std::move(f));
  }
  return out;
}

json::value program_preview(CommandCall& call) {
  const std::int64_t program_id = call.args.i64("programId");
  return with_open_save(call.session, [&](OpenSave& save) -> json::value {
    SQLite::Database& db = *save.conn;
    const std::int64_t year = load_game_row(db).year;

    SQLite::Statement reserves(db, "SELECT reserves FROM programs WHERE id = ?1");
    reserves.bind(1, program_id);
    // Must stop here for an unknown id, because the booster query below would still answer with
    // zeros.
    if (!reserves.executeStep()) throw AppError::fixed(kNoSuchProgram);
    json::object out;
    out["reserves"] = column_i64(reserves, 0);

    SQLite::Statement boosters(db, "SELECT COUNT(*), COALESCE(SUM(capacity), 0) FROM boosters WHERE program_id = ?1");
    boosters.bind(1, program_id);
    // An aggregate without GROUP BY gives exactly one row, so the result of the step needs no
    // check. SUM over no boosters is NULL, which COALESCE turns into 0.
    boosters.executeStep();
    const std::int64_t booster_count = column_i64(boosters, 0);
    const std::int64_t capacity = column_i64(boosters, 1);

    out["facilities"] = facilities(db, program_id);
    out["boosters"] = booster_count;
    out["booster_capacity"] = capacity;
    const std::array<std::int64_t, 1> params = {program_id};
    out["assistants"] = serialize_coach(load_coaches_where(db, CoachFilter::program_assistants, params));

    ProgramRoster roster = load_roster_with_ratings(db, program_id, year);
    // The roster arrives grouped by position, so it is sorted again by overall alone. The stable
    // sort keeps the position order among equals: a C and an RP both at 80 leave the C first.
    std::stable_sort(roster.players.begin(), roster.players.end(),
                     [](const RosterPlayer& a, const RosterPlayer& b) { return a.ovr > b.ovr; });
    json::array best;
    for (std::size_t i = 0; i < roster.players.size() && i < kBestPlayers; ++i) {
      best.push_back(serialize_roster_player(roster.players[i]));
    }
    out["best"] = std::move(best);
    return out;
  });
}

}  // namespace

void add_program_preview_command(CommandTable& table) {
  table.add({"program_preview", true, CommandThread::Pool, program_preview});
}

}  // namespace hm::app
