/*
 * Gathers the state of the open save into one GameState and writes it out as JSON. Loading reads
 * the game row first, then asks the schedule, naming, recruiting, standing and rules readers on
 * the same connection. Serializing touches no database, so a state already loaded can be turned
 * into a reply at any time. These are separate reads: they agree with each other only while no
 * write comes between them.
 */
#include "app/game_state/game_state.hpp"

#include <boost/json.hpp>
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/game_state/phase_readiness.hpp"
#include "app/game_state/schedule_queries.hpp"
#include "app/lib/app_error.hpp"
#include "app/save/columns.hpp"
#include "app/save/game_row.hpp"
#include "app/save/json_forms.hpp"
#include "app/save/naming_json.hpp"
#include "app/save/naming_store.hpp"
#include "app/save/rules_store.hpp"
#include "app/save/stored_texts.hpp"
#include "app/season_state/recruiting_progress.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

constexpr std::int32_t kDaysPerWeek = 7;

// Days 0 to 6 give week 1 and day 7 gives week 2. C++ division rounds toward zero, so day -1 has
// quotient 0 and remainder -1; the step down makes it week 0.
std::int32_t week_of_day(std::int32_t day) {
  std::int32_t q = day / kDaysPerWeek;
  if (day % kDaysPerWeek < 0) --q;  // floor, should a day ever be negative
  return q + 1;
}

// Keeps the key in the reply with a JSON null when there is no value, rather than leaving it out.
template <class T>
json::value optional_number(const std::optional<T>& v) {
  if (!v) return nullptr;
  return json::value(*v);
}

}  // namespace

GameState load_game_state(const std::string& save_id, SQLite::Database& db) {
  GameState s;
  SQLite::Statement own(db,
                        "SELECT name, year, phase, user_program_id, transfers_enabled FROM game "
                        "WHERE id = 1");
  if (!own.executeStep()) throw AppError::damaged("missing game row");
  s.name = column_text(own, 0);
  s.year = column_i64(own, 1);
  const std::string phase = column_text(own, 2);
  s.user_program_id = column_optional_i64(own, 3);
  s.transfers_enabled = column_i64(own, 4) != 0;
  // A stepped SELECT keeps its read open until it is reset; all its columns have been copied by
  // now, so it is ended before the other readers run.
  own.reset();

  const GameRow row = load_game_row(db);
  s.next_day = next_unplayed_day(db, s.year);
  s.naming = load_naming(db);
  s.save_id = save_id;
  s.phase = stored_phase(phase);
  // With no unplayed game left, the week stays empty along with next_day.
  if (s.next_day) s.week = week_of_day(*s.next_day);
  s.can_advance = can_advance_phase(db, row);
  s.recruiting_week = load_recruiting_week(db);
  s.signing_wave = load_signing_wave(db);
  s.game_day = current_game_day(db, row);
  s.standing = postseason_standing(db, row);
  s.promotion = load_rules(db).promotion;
  return s;
}

// boost::json::object keeps its keys in the order they are inserted, so the order of these
// assignments is the order of the reply.
json::object serialize_game_state(const GameState& s) {
  json::object out;
  out["naming"] = serialize_naming(s.naming);
  out["save_id"] = s.save_id;
  out["name"] = s.name;
  out["year"] = s.year;
  serialize_phase_entry(out, s.phase);
  out["user_program_id"] = optional_number(s.user_program_id);
  out["transfers_enabled"] = s.transfers_enabled;
  out["next_day"] = optional_number(s.next_day);
  out["week"] = optional_number(s.week);
  out["can_advance"] = s.can_advance;
  out["recruiting_week"] = s.recruiting_week;
  out["signing_wave"] = s.signing_wave;
  if (s.game_day) {
    json::object day;
    day["game_id"] = s.game_day->game_id;
    day["started"] = s.game_day->started;
    out["game_day"] = std::move(day);
  } else {
    out["game_day"] = nullptr;
  }
  if (s.standing) {
    out["standing"] = standing_text(*s.standing);
  } else {
    out["standing"] = nullptr;
  }
  out["promotion"] = s.promotion;
  return out;
}

json::value game_state_reply(const GameState& state) { return serialize_game_state(state); }

json::value build_game_state(SQLite::Database& db, const std::string& save_id) {
  return game_state_reply(load_game_state(save_id, db));
}

}  // namespace hm::app
