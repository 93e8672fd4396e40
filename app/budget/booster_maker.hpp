// Creating boosters: one drawn from the name tables, or a former player of the school.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "engine/finance/booster_wish.hpp"
#include "engine/world/world_data.hpp"

namespace SQLite {
class Database;
class Statement;
}

namespace hm::engine {
class Rng;
}

namespace hm::app {

// The statements prepared once, for callers that create many boosters.
class BoosterMaker {
 public:
  explicit BoosterMaker(SQLite::Database& db);
  ~BoosterMaker();
  BoosterMaker(const BoosterMaker&) = delete;
  BoosterMaker& operator=(const BoosterMaker&) = delete;

  // Draws, in order: first name (older table) and last name, again while the last name is
  // one of the program's boosters' (at most eight redraws); a background line no current
  // booster has (range draw); the capacity (one normal); enthusiasm 40..80 (range); his wish.
  void generate(const engine::WorldData& world, std::int64_t program_id, std::int64_t prestige,
                std::string_view state, std::span<const engine::FacilityLevel> facilities, std::int64_t joined_year,
                engine::Rng& rng);

  // The former player as a booster of the program, under his own name, his background from
  // his position, seasons and best honour there. Draws: the capacity by his career score (one
  // normal), enthusiasm 60..90 (range), his wish. A stored position that is no position is
  // a damaged save.
  void add_alumni(std::int64_t program_id, std::int64_t prestige, std::span<const engine::FacilityLevel> facilities,
                  std::int64_t joined_year, std::int64_t player_id, double career_score, engine::Rng& rng);

 private:
  void insert(std::int64_t program_id, std::string_view first, std::string_view last, const std::string& background,
              std::int64_t capacity, std::int64_t enthusiasm, const engine::BoosterWish& wish,
              std::int64_t joined_year, const std::int64_t* player_id);

  std::unique_ptr<SQLite::Statement> current_, insert_, player_, seasons_, awards_;
};

void generate_boosters(SQLite::Database& db, const engine::WorldData& world, std::int64_t program_id,
                       std::int64_t prestige, std::string_view state,
                       std::span<const engine::FacilityLevel> facilities, std::int64_t joined_year, engine::Rng& rng);

void add_alumni_booster(SQLite::Database& db, std::int64_t program_id, std::int64_t prestige,
                        std::span<const engine::FacilityLevel> facilities, std::int64_t joined_year,
                        std::int64_t player_id, double career_score, engine::Rng& rng);

}  // namespace hm::app
