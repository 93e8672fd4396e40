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

// A recruit's class ranks, stored with his row.
struct RecruitRanks {
  std::int64_t national = 0;
  std::int64_t position = 0;
  std::int64_t id = 0;  // the row's id, given rather than left to SQLite
};

// The insert prepared once, for callers that store many players in one unit of work.
class PlayerInserter {
 public:
  explicit PlayerInserter(SQLite::Database& db);
  // With `with_stars` the row's stars are stored by the same insert (a recruit's class).
  PlayerInserter(SQLite::Database& db, bool with_stars);
  // Rows of a ranked class: each with its id, stars, class ranks and recruit position.
  struct Ranked {};
  PlayerInserter(SQLite::Database& db, Ranked);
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
  // A recruit of a ranked class, no program, under the given id; only for a Ranked inserter.
  void insert(std::int64_t id, std::string_view status, const engine::Player& player, std::uint8_t stars,
              const RecruitRanks& ranks);

 private:
  std::int64_t insert_row(std::optional<std::int64_t> program_id, std::string_view status,
                          const engine::Player& player, std::optional<std::uint8_t> stars);

  SQLite::Database& db_;
  std::unique_ptr<SQLite::Statement> stmt_;
  bool with_stars_ = false;
  bool ranked_ = false;
  RecruitRanks ranks_;  // the row's, while a ranked row is bound
};

// A single player; prepares its statement for this one row.
void insert_generated_players(SQLite::Database& db, std::optional<std::int64_t> program_id,
                              std::string_view status, const engine::Player& player);

}  // namespace hm::app
