// The ratings texts of the `development` rows and the year's training gains: how a
// player's ratings before and after an offseason are stored and read back.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/ratings.hpp"

namespace SQLite {
class Database;
class Statement;
}  // namespace SQLite

namespace hm::app {

// Summed training gain (whole points) by rating index, of one player and year.
using PlayerTrainingGains = std::array<std::int32_t, engine::kHittingRatingCount>;
using TrainingGains = std::unordered_map<std::int64_t, PlayerTrainingGains>;

// Whole points in set order joined by single commas: "55,61,48,50,40,52,45,58".
std::string ratings_text(const engine::Ratings& points);

// The comma form, or a JSON object of set column names to 32-bit integers (other keys
// ignored). None for anything else, the empty text included, or a count other than the
// set's (pitching set when `pitcher`).
std::optional<engine::Ratings> parse_stored_ratings(std::string_view text, bool pitcher);

// Each value raised by the gain of its index; a copy without gains.
engine::Ratings add_training_gains(const engine::Ratings& points, const PlayerTrainingGains* gains);

// The year's gains, of one player or of all. A rating label outside the player's set is
// skipped; an unknown stored position is a damaged save.
TrainingGains load_training_gains(SQLite::Database& db, std::int64_t year,
                                  std::optional<std::int64_t> player_id);

// The ratings before the year's growth: the year's before text when it parses, else last
// year's after text plus this year's training, else none.
std::optional<engine::Ratings> ratings_before_offseason(SQLite::Database& db, std::int64_t player_id,
                                                        std::int64_t year, bool pitcher,
                                                        std::string_view before_text,
                                                        const std::optional<std::string>& last_after);
// The same with the year's gains already loaded (`gains` is the player's, or null).
std::optional<engine::Ratings> rebuild_ratings_before(std::string_view before_text,
                                                      const std::optional<std::string>& last_after,
                                                      bool pitcher, const PlayerTrainingGains* gains);

// One player's development rows, oldest first: bind ?1 to the player and read each row
// with read_development_row.
inline constexpr const char* kDevelopmentHistorySql =
    "SELECT year, ovr_before, ovr_after, ratings_before, ratings_after FROM development "
    "WHERE player_id = ?1 ORDER BY year";

struct DevelopmentRow {
  std::int64_t year = 0;
  std::int32_t ovr_before = 0;
  std::int32_t ovr_after = 0;
  std::string ratings_before;
  std::string ratings_after;
};

DevelopmentRow read_development_row(SQLite::Statement& row);

}  // namespace hm::app
