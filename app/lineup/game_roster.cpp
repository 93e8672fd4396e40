#include "app/lineup/game_roster.hpp"

#include <string>
#include <utility>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/lib/app_error.hpp"
#include "app/save/columns.hpp"
#include "app/save/stored_texts.hpp"
#include "engine/position.hpp"

namespace hm::app {

engine::Hand read_hand(std::string_view text) {
  if (text == "L") return engine::Hand::L;
  if (text == "S") return engine::Hand::S;
  return engine::Hand::R;
}

GameRosters load_rostered_players(SQLite::Database& db, std::optional<std::int64_t> program) {
  // Two texts, not "?1 IS NULL OR program_id = ?1": that form scans every player the save
  // has ever held where one program's roster can be read from its index.
  const std::string select =
      "SELECT id, program_id, position, bats, throws, contact, power, eye, speed, c_glove, if_glove, "
      "of_glove, arm, stamina, fastball, offspeed, control, iq FROM players WHERE status = 'rostered'";
  SQLite::Statement st(db, select + (program ? " AND program_id = ?1 ORDER BY id" : " ORDER BY id"));
  if (program) st.bind(1, *program);
  constexpr int kHitting = 5;   // contact
  constexpr int kPitching = 13;  // stamina
  GameRosters rosters;
  while (st.executeStep()) {
    const std::int64_t id = column_i64(st, 0);
    const std::optional<std::int64_t> owner = column_optional_i64(st, 1);
    const engine::Position position = stored_position(column_text(st, 2));
    engine::GameRoster& roster = rosters[owner.value_or(0)];
    if (engine::is_pitcher_position(position)) {
      engine::Pitcher p;
      p.id = id;
      p.listed = position;
      p.throws = read_hand(column_text(st, 4));
      for (std::size_t i = 0; i < p.ratings.size(); ++i) {
        p.ratings[i] = static_cast<double>(column_i64(st, kPitching + static_cast<int>(i))) / 10.0;
      }
      roster.pitchers.push_back(p);
    } else {
      engine::Hitter h;
      h.id = id;
      h.listed = position;
      h.bats = read_hand(column_text(st, 3));
      for (std::size_t i = 0; i < h.ratings.size(); ++i) {
        h.ratings[i] = static_cast<double>(column_i64(st, kHitting + static_cast<int>(i))) / 10.0;
      }
      h.condition = 100;
      roster.hitters.push_back(h);
    }
  }
  return rosters;
}

engine::GameRoster load_program_roster(SQLite::Database& db, std::int64_t program) {
  GameRosters rosters = load_rostered_players(db, program);
  const auto found = rosters.find(program);
  if (found == rosters.end()) throw AppError::fixed("no roster");
  return std::move(found->second);
}

}  // namespace hm::app
