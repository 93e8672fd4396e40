/*
 * Reads and writes the live_games row from which a game in progress is replayed. The Sides and
 * actions are kept as JSON text: insert_live_game writes the Sides once with an empty action list,
 * store_live_actions replaces that list, and load_live_game parses both and checks them before a
 * caller may replay them.
 */
#include "app/gameday/live_game_store.hpp"

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/lib/app_error.hpp"
#include "app/save/columns.hpp"
#include "app/save/json_read_error.hpp"
#include "app/sim_json/action_json.hpp"
#include "app/sim_json/side_json.hpp"
#include "engine/sim/sim_game.hpp"

namespace hm::app {

// Index 0 is away and 1 is home. A home lineup of eight gives "the live game's home lineup holds 8
// players, not nine".
void check_live_sides(const std::array<engine::Side, 2>& sides) {
  static constexpr const char* kNames[] = {"away", "home"};
  for (std::size_t i = 0; i < sides.size(); ++i) {
    const std::size_t n = sides[i].lineup.size();
    if (n != engine::kSlots) {
      throw AppError::damaged("the live game's " + std::string(kNames[i]) + " lineup holds " +
                              std::to_string(n) + " players, not nine");
    }
  }
}

LiveGame load_live_game(SQLite::Database& db, std::int64_t game_id) {
  SQLite::Statement st(db, "SELECT user_side, sides, actions FROM live_games WHERE game_id = ?1");
  st.bind(1, game_id);
  if (!st.executeStep()) throw AppError::database(kNoRowsText);
  LiveGame live;
  // Checked at full width before it is narrowed: a stored 256 would become 0 as a std::uint8_t and
  // pass for the away side.
  const std::int64_t user_side = column_i64(st, 0);
  const std::string sides = column_text(st, 1);
  const std::string actions = column_text(st, 2);
  if (user_side != 0 && user_side != 1) {
    throw AppError::damaged("the live game's user side is " + std::to_string(user_side));
  }
  live.user_side = static_cast<std::uint8_t>(user_side);
  // Only a JSON read error is reworded as the damaged-save error; other exceptions pass through
  // unchanged.
  try {
    live.sides = read_sides_text(sides);
    live.actions = read_actions_text(actions);
  } catch (const JsonReadError& e) {
    throw AppError::damaged(e.what());
  }
  check_live_sides(live.sides);
  return live;
}

// The actions start as '[]', so a load before the first action reads an empty list.
void insert_live_game(SQLite::Database& db, std::int64_t game_id, std::uint8_t user_side,
                      const std::string& sides_text) {
  SQLite::Statement st(db,
                       "INSERT INTO live_games (game_id, user_side, sides, actions) "
                       "VALUES (?1, ?2, ?3, '[]')");
  st.bind(1, game_id);
  st.bind(2, static_cast<std::int64_t>(user_side));
  st.bind(3, sides_text);
  st.exec();
}

// Replaces the whole list, so the caller must pass every action since the start, not just the
// newest.
void store_live_actions(SQLite::Database& db, std::int64_t game_id,
                        const std::vector<engine::Action>& actions) {
  SQLite::Statement st(db, "UPDATE live_games SET actions = ?2 WHERE game_id = ?1");
  st.bind(1, game_id);
  st.bind(2, serialize_actions(actions));
  st.exec();
}

void delete_live_game(SQLite::Database& db, std::int64_t game_id) {
  SQLite::Statement st(db, "DELETE FROM live_games WHERE game_id = ?1");
  st.bind(1, game_id);
  st.exec();
}

}  // namespace hm::app
