// A booster's giving capacity and background line.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/award_kind.hpp"
#include "engine/position.hpp"

namespace hm::engine {

class Rng;

// Dollars a year at full enthusiasm of a booster drawn from the name tables, for a normal
// draw z: 1000 x round(e^(0.7 z) x (1500 x prestige + 8000) / 1000).
std::int64_t capacity_for_draw(std::int64_t prestige, double z);
// A base capacity raised by up to half for a former player's career score (0 to 1), to the
// thousand.
std::int64_t alumni_capacity(std::int64_t base, double score);

// capacity_for_draw with one normal draw.
std::int64_t booster_base_capacity(std::int64_t prestige, Rng& rng);
// A former player's capacity: alumni_capacity of booster_base_capacity (one normal draw).
std::int64_t booster_gift(std::int64_t prestige, double score, Rng& rng);

inline constexpr std::size_t kBackgroundCount = 30;
// "{state}" stands for the program's state.
extern const std::array<std::string_view, kBackgroundCount> kBoosterBackgrounds;
std::string background_line(std::string_view line, std::string_view state);

// One award of a former player at his school.
struct AlumniAward {
  AwardKind kind = AwardKind::all_american;
  bool national = true;      // no conference
  std::int64_t team = 1;
  std::string conference;    // abbreviation; empty for a national award
  std::int64_t year = 0;
};

std::string award_title(const AlumniAward& award);

// "Shortstop, 2027–30." followed, when he has awards, by his best honour:
// " Two-time All-American." or " 2031 National Freshman of the Year.".
std::string alumni_background(Position position, std::int64_t first_year, std::int64_t last_year,
                              std::span<const AlumniAward> awards);

}  // namespace hm::engine
