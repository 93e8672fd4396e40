// What a user pitch rests on: the weekly limits, the checks before a pitch starts and the
// storing of a finished one.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "app/recruiting/open_pitch.hpp"

namespace SQLite {
class Database;
class Statement;
}

namespace hm::app {

struct GameRow;

// "recruiting weeks are over" unless the save is in recruiting weeks 1 to 4.
void require_pitching_week(const GameRow& row, std::int32_t week);

// engine::pitch_gain_curve of the seed, kept for the next call: a save's seed never
// changes, and the curve is drawn from it alone.
std::array<double, 101> kept_pitch_gain_curve(std::int64_t seed);

// The coach's pitches in recruit_pitches for that year and week.
std::uint32_t count_coach_pitches(SQLite::Database& db, std::int64_t year, std::int32_t week,
                                  std::int64_t coach_id);

// Pitches a week: 2 + rating / 25, and for the head coach one more per $100,000 of the
// program's latest recruiting budget, at most 10 more.
std::uint32_t coach_pitch_limit(SQLite::Database& db, std::int64_t program_id, std::int64_t rating,
                                std::string_view role);
// The same from the budget already read.
std::uint32_t pitch_limit_for(std::int64_t rating, bool head, std::int64_t recruiting_dollars);
// The head coach's extra pitches from a recruiting budget: one per $100,000, at most 10.
std::uint32_t head_pitch_bonus(std::int64_t recruiting_dollars);

// A player of that year's class with stars: his stars; none for anyone else.
std::optional<std::uint8_t> read_recruit_stars(SQLite::Database& db, std::int64_t recruit_id,
                                               std::int64_t year);

// The recruits the program pitched in that year and week.
std::unordered_set<std::int64_t> recruits_pitched_in_week(SQLite::Database& db, std::int64_t year,
                                                          std::int32_t week, std::int64_t program_id);

bool has_pitched_this_week(SQLite::Database& db, std::int64_t year, std::int32_t week,
                           std::int64_t recruit_id, std::int64_t program_id);

// The program's prestige; no such program is a database error.
std::int64_t read_program_prestige(SQLite::Database& db, std::int64_t program_id);

// Stars a recruit on the user's board; starring him again changes nothing.
void add_favorite_recruit(SQLite::Database& db, std::int64_t recruit_id);

// The same with the statement prepared once, for callers that star many.
class FavoriteStarrer {
 public:
  explicit FavoriteStarrer(SQLite::Database& db);
  ~FavoriteStarrer();
  FavoriteStarrer(const FavoriteStarrer&) = delete;
  FavoriteStarrer& operator=(const FavoriteStarrer&) = delete;
  void add(std::int64_t recruit_id);

 private:
  std::unique_ptr<SQLite::Statement> insert_;
};

// Every check of a user pitch in order, each refusal with its own message, then the new
// open game dealt from the pitch's generator (save seed, year, week, recruit).
Pitch check_pitch_allowed(SQLite::Database& db, std::int64_t recruit_id, std::int64_t coach_id);

// Stores a finished, unstored pitch once: its row and its recruit's star together.
void insert_recruit_pitch(SQLite::Database& db, Pitch& pitch, std::int64_t program_id);

}  // namespace hm::app
