// Preseason training picks: one rating of one player raised by a seeded gain that grows
// with his potential and his program's development multiplier.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>

#include "engine/grade.hpp"
#include "engine/position.hpp"
#include "engine/ratings.hpp"

namespace SQLite {
class Database;
class Statement;
}  // namespace SQLite

namespace hm::app {

struct GameRow;

// A player as his stored row stands: what a pick reads before it raises a rating.
struct TrainedPlayer {
  std::int64_t id = 0;
  engine::Position position = engine::Position::C;
  engine::Grade potential = engine::Grade::C;
  engine::Ratings tenths;  // his position's set, in tenths
};

// Applies picks of any program through statements prepared once. Writes the rating, then
// the `training` row; the caller owns the transaction.
class TrainingPickWriter {
 public:
  explicit TrainingPickWriter(SQLite::Database& db);
  ~TrainingPickWriter();

  // The gain in whole points. `multipliers` is (hitter, pitcher) of the player's program.
  // "no such rating" for an index outside his set; no player row is a database error.
  std::int32_t apply(const GameRow& row, std::int64_t player_id, std::size_t rating,
                     std::pair<double, double> multipliers);
  // The same for a player the caller has read, without reading his row again; his ratings
  // are kept as stored, so later picks of the same player see the raised one.
  std::int32_t apply(const GameRow& row, TrainedPlayer& player, std::size_t rating,
                     std::pair<double, double> multipliers);

 private:
  SQLite::Database& db_;
  std::unique_ptr<SQLite::Statement> read_;
  std::unique_ptr<SQLite::Statement> insert_;
  std::array<std::unique_ptr<SQLite::Statement>, engine::kHittingRatingCount + engine::kPitchingRatingCount>
      updates_;
};

std::int32_t apply_training_pick(SQLite::Database& db, const GameRow& row, std::int64_t player_id,
                                 std::size_t rating, std::pair<double, double> multipliers);

bool has_trained_rating(SQLite::Database& db, std::int64_t player_id, std::int64_t year, std::string_view label);
std::int64_t count_training_picks(SQLite::Database& db, std::int64_t program_id, std::int64_t year);

}  // namespace hm::app
