// sign_recruits, finish_signing and end_recruiting_week: the commands that move recruiting
// weeks and signing day on.
#include <boost/json.hpp>

#include "app/game_state/game_state.hpp"
#include "app/lib/command_table.hpp"
#include "app/lib/errors.hpp"
#include "app/lib/with_open_save.hpp"
#include "app/recruiting/open_pitch.hpp"
#include "app/recruiting/recruiting_commands.hpp"
#include "app/recruiting/recruiting_week_end.hpp"
#include "app/recruiting/signing_report.hpp"
#include "app/recruiting/signing_waves.hpp"
#include "app/season_state/recruiting_progress.hpp"
#include "app/achievements/achievement_checker.hpp"
#include "app/services/app_log.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

// Order and duplicates are passed on as given. An empty array becomes an empty list, which is not
// the same as the absent list finish_signing passes.
std::vector<std::int64_t> read_id_list(const json::value& v) {
  if (!v.is_array()) throw ArgTypeError(invalid_type(v, "a sequence"));
  std::vector<std::int64_t> ids;
  for (const json::value& e : v.as_array()) ids.push_back(json_to_i64(e));
  return ids;
}

json::value sign_recruits(CommandCall& call) {
  // Read before the save is opened, so malformed ids fail without touching it.
  const std::vector<std::int64_t> picks = call.args.read("recruitIds", read_id_list);
  return with_open_save(call.session, [&](OpenSave& save) -> json::value {
    SQLite::Database& db = *save.conn;
    // Taken before the wave is resolved, because resolving changes the stored wave and the report
    // has to start from the earlier one.
    const std::int64_t wave_before = load_signing_wave(db);
    SigningStart start;
    resolve_signing_wave(db, picks, false, &start);
    // Runs after the signings are stored and before the game state is built, so the answer is made
    // from the save as it stands after both.
    check_achievements(save);
    json::object out;
    out["game"] = build_game_state(db, save.id);
    out["report"] = build_signing_report(db, wave_before, &start);
    return out;
  });
}

// Passes no picks and sets the flag that sign_recruits leaves false; the answer is the game state
// without a signing report.
json::value finish_signing(CommandCall& call) {
  return with_open_save(call.session, [](OpenSave& save) -> json::value {
    resolve_signing_wave(*save.conn, std::nullopt, true);
    check_achievements(save);
    return build_game_state(*save.conn, save.id);
  });
}

// Ends the week and, after week 4, goes straight on to the first signing wave. A pitch still in
// progress blocks the whole command before anything is written.
json::value end_recruiting_week(CommandCall& call) {
  return with_open_save(call.session, [](OpenSave& save) -> json::value {
    if (open_pitch(save) && open_pitch(save)->open()) throw AppError::fixed("finish the current pitch first");
    // What may remain here is a pitch already finished; it is dropped so it does not carry over
    // into the next week.
    open_pitch(save).reset();
    std::optional<engine::RecruitingWorld> after;
    if (end_pitching_week(*save.conn, &after)) {
      // The week has moved on for good: a failing first wave is logged, and signing day
      // goes on through the signing commands.
      try {
        // The world left by the week is handed over directly, which spares the wave a load.
        resolve_signing_wave_from(*save.conn, std::move(after), std::nullopt, false);
      } catch (...) {
        const auto err = as_app_error(std::current_exception());
        // Only errors that translate to an application error are logged; others still fail the
        // command, though the week stays stored.
        if (!err) throw;
        write_app_log("signing day: " + err->text());
      }
    }
    return build_game_state(*save.conn, save.id);
  });
}

}  // namespace

void add_signing_commands(CommandTable& table) {
  table.add({"end_recruiting_week", true, CommandThread::Pool, end_recruiting_week});
  table.add({"sign_recruits", true, CommandThread::Pool, sign_recruits});
  table.add({"finish_signing", true, CommandThread::Pool, finish_signing});
}

}  // namespace hm::app
