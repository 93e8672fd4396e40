// Storing generated players.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/world/player.hpp"

namespace SQLite {
class Database;
class Statement;
}

namespace hm::app {

// The insert prepared once, for callers that store many players in one unit of work.
class PlayerInserter {
 public:
  explicit PlayerInserter(SQLite::Database& db);
  // With `with_stars` the row's stars are stored by the same insert (a recruit's class).
  PlayerInserter(SQLite::Database& db, bool with_stars);
  ~PlayerInserter();
  PlayerInserter(const PlayerInserter&) = delete;
  PlayerInserter& operator=(const PlayerInserter&) = delete;

  // One `players` row with that program (or none) and status. The player's rating set goes
  // to the hitting or the pitching columns; the other set stays NULL. Returns the new id.
  std::int64_t insert(std::optional<std::int64_t> program_id, std::string_view status,
                      const engine::Player& player);
  // The same with the player's stars; only for an inserter made with them.
  std::int64_t insert(std::optional<std::int64_t> program_id, std::string_view status,
                      const engine::Player& player, std::uint8_t stars);

 private:
  std::int64_t insert_row(std::optional<std::int64_t> program_id, std::string_view status,
                          const engine::Player& player, std::optional<std::uint8_t> stars);

  SQLite::Database& db_;
  std::unique_ptr<SQLite::Statement> stmt_;
  bool with_stars_ = false;
};

// A single player; prepares its statement for this one row.
void insert_generated_players(SQLite::Database& db, std::optional<std::int64_t> program_id,
                              std::string_view status, const engine::Player& player);

}  // namespace hm::app
