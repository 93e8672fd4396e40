/*
 * Raises one rating of one player and records the raise as a `training` row; two queries at the
 * end read those rows back. A pick given by player id first loads the player's row, then takes the
 * same path as a pick for a player already in memory. The new value is worked out from the old
 * one, so the stored rating and the in-memory player are raised together, and a later pick builds
 * on the result of the earlier one.
 */
#include "app/training/training_picks.hpp"

#include <string>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/lib/app_error.hpp"
#include "app/save/columns.hpp"
#include "app/save/game_row.hpp"
#include "app/save/read_ratings.hpp"
#include "app/save/stored_texts.hpp"
#include "engine/development/growth.hpp"
#include "engine/development/training_pick.hpp"
#include "engine/rng.hpp"

namespace hm::app {

namespace {

// Position and potential fill columns 0 and 1 of the read_ query, so the ratings start at 2;
// changing that SELECT list means changing this too.
constexpr int kFirstRatingColumn = 2;

}  // namespace

TrainingPickWriter::TrainingPickWriter(SQLite::Database& db)
    : db_(db),
      read_(std::make_unique<SQLite::Statement>(
          db, "SELECT position, potential, " + std::string(engine::hitting_columns) + ", " +
                  std::string(engine::pitching_columns) + " FROM players WHERE id = ?1")),
      insert_(std::make_unique<SQLite::Statement>(
          db, "INSERT INTO training (player_id, year, rating, gain) VALUES (?1, ?2, ?3, ?4)")) {}

TrainingPickWriter::~TrainingPickWriter() = default;

std::int32_t TrainingPickWriter::apply(const GameRow& row, std::int64_t player_id, std::size_t rating,
                                       std::pair<double, double> multipliers) {
  // The statement is kept between calls, and SQLite refuses new bindings on one that has been
  // stepped and not reset.
  read_->reset();
  read_->bind(1, player_id);
  if (!read_->executeStep()) throw SQLite::Exception(kNoRowsText);
  TrainedPlayer player;
  player.id = player_id;
  player.position = stored_position(column_text(*read_, 0));
  player.potential = stored_grade(column_text(*read_, 1));
  player.tenths = read_rating_tenths(*read_, kFirstRatingColumn, player.position);
  return apply(row, player, rating, multipliers);
}

std::int32_t TrainingPickWriter::apply(const GameRow& row, TrainedPlayer& player, std::size_t rating,
                                       std::pair<double, double> multipliers) {
  const std::int64_t player_id = player.id;
  const engine::Position position = player.position;
  const bool pitcher = engine::is_pitcher_position(position);
  // Checked against the list for his own kind of position, before the index is used on `tenths` or
  // on the column names.
  if (rating >= engine::rating_column_names(pitcher).size()) throw AppError::fixed("no such rating");
  const std::int32_t old = player.tenths[rating];

  // The seed holds the game's seed, the year, the player and the rating index, so the same pick
  // draws the same roll whatever other picks were made before it.
  engine::Rng rng(engine::seed_hash(static_cast<std::uint64_t>(row.seed), engine::tags::training_gain, row.year,
                                    player_id, static_cast<std::uint64_t>(rating)));
  const double roll = engine::growth_roll(engine::kGrowthTuning, rng);
  const double multiplier = pitcher ? multipliers.second : multipliers.first;
  const std::int32_t now = engine::trained_rating(old, player.potential, multiplier, roll, engine::kGrowthTuning);
  // Both values are converted before subtracting, so a raise of a few tenths that stays within one
  // whole point is recorded as a gain of 0.
  const std::int32_t gain = engine::tenths_to_points(now) - engine::tenths_to_points(old);

  const std::size_t slot = (pitcher ? engine::kPitchingColumnOffset : 0) + rating;
  // A column name cannot be a bound parameter, so each rating needs its own UPDATE; it is prepared
  // on first use and kept in its slot, with pitching ratings placed from kPitchingColumnOffset on.
  auto& update = updates_[slot];
  if (!update) {
    update = std::make_unique<SQLite::Statement>(
        db_, "UPDATE players SET " + std::string(engine::rating_column_names(pitcher)[rating]) +
                 " = ?1 WHERE id = ?2");
  }
  update->reset();
  update->bind(1, now);
  update->bind(2, player_id);
  update->exec();
  player.tenths.values[rating] = now;

  insert_->reset();
  insert_->bind(1, player_id);
  insert_->bind(2, row.year);
  insert_->bind(3, std::string(engine::training_rating_label(position, rating)));
  insert_->bind(4, gain);
  insert_->exec();
  return gain;
}

std::int32_t apply_training_pick(SQLite::Database& db, const GameRow& row, std::int64_t player_id,
                                 std::size_t rating, std::pair<double, double> multipliers) {
  return TrainingPickWriter(db).apply(row, player_id, rating, multipliers);
}

bool has_trained_rating(SQLite::Database& db, std::int64_t player_id, std::int64_t year, std::string_view label) {
  SQLite::Statement q(db, "SELECT EXISTS (SELECT 1 FROM training WHERE player_id = ?1 AND year = ?2 AND rating = ?3)");
  q.bind(1, player_id);
  q.bind(2, year);
  q.bind(3, std::string(label));
  // SELECT EXISTS yields exactly one row, 0 or 1, so the result of the step needs no check.
  q.executeStep();
  return column_i64(q, 0) != 0;
}

// The join uses the program the player belongs to now, so a player who has moved since counts for
// his present program.
std::int64_t count_training_picks(SQLite::Database& db, std::int64_t program_id, std::int64_t year) {
  SQLite::Statement q(db,
                      "SELECT COUNT(*) FROM training t JOIN players p ON p.id = t.player_id "
                      "WHERE p.program_id = ?1 AND t.year = ?2");
  q.bind(1, program_id);
  q.bind(2, year);
  q.executeStep();
  return column_i64(q, 0);
}

}  // namespace hm::app
