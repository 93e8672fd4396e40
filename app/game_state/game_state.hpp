#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include <boost/json/fwd.hpp>

#include "app/game_state/game_day.hpp"
#include "app/game_state/postseason_standing.hpp"
#include "engine/naming.hpp"
#include "engine/phase.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

// The summary of the open save that the page places itself by; built afresh on every
// request, never stored. Fields in the order of the reply's keys.
struct GameState {
  engine::Naming naming;
  std::string save_id;
  std::string name;
  std::int64_t year = 0;
  engine::Phase phase = engine::Phase::preseason;
  std::optional<std::int64_t> user_program_id;
  bool transfers_enabled = false;
  std::optional<std::int32_t> next_day;  // the league's next unplayed day
  std::optional<std::int32_t> week;      // the week of next_day: days 0-6 are week 1
  bool can_advance = false;
  std::int32_t recruiting_week = 0;
  std::int64_t signing_wave = 0;
  std::optional<GameDay> game_day;
  std::optional<Standing> standing;
  std::uint8_t promotion = 0;
};

// Builds the snapshot on the open save's connection, read-only, while the caller holds the
// session lock. No game row is the damaged-save error "missing game row".
GameState load_game_state(const std::string& save_id, SQLite::Database& db);

// The fifteen members in field order; absent values are null.
boost::json::object serialize_game_state(const GameState& state);

// The reply of the commands that answer with the snapshot.
boost::json::value game_state_reply(const GameState& state);

// load_game_state then serialize_game_state.
boost::json::value build_game_state(SQLite::Database& db, const std::string& save_id);

}  // namespace hm::app
