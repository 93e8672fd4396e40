// The regular-season schedule generator: fourteen weeks of three-game weekend
// series (conference round robins in the last weekends, the rest paired by
// travel distance) and, when the rules allow, one Tuesday game a week.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace hm::engine {

class Rng;

// One program as the generator needs it. Callers pass programs in ascending
// id order: the input order is part of the schedule a seed gives.
struct ScheduleProgram {
  std::int64_t id = 0;
  std::int64_t conference_id = 0;
  double lat = 0.0;
  double lon = 0.0;
};

struct ScheduledGame {
  std::int64_t home_id = 0;
  std::int64_t away_id = 0;
  std::int32_t day = 0;
  bool conference = false;  // counts in the conference standings

  bool operator==(const ScheduledGame&) const = default;
};

// The games ordered by day; games of one day keep their order of creation,
// which is the order they are to be stored in. conference_weekends is clamped
// to 0..14. Draws, in this order: the conference shuffles (ascending
// conference id); per weekend its shuffle and one uniform per pairing
// candidate; the weekend home-team tie draws; then per week (midweek games
// only) its shuffle, the candidate uniforms and the Tuesday home-team tie draws.
std::vector<ScheduledGame> generate_regular_season(std::span<const ScheduleProgram> programs,
                                                   std::int32_t conference_weekends,
                                                   bool midweek_games, Rng& rng);

}  // namespace hm::engine
