// The college careers that Mount Rushmore faces are chosen from: one row per player-season
// with its WAR, honors and team result, the facts that tell whether a career is over, and a
// career's standing within one scope.
#pragma once

#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

#include "engine/award_kind.hpp"
#include "engine/season_finish.hpp"

namespace hm::engine {

// One award of a player-season.
struct RushmoreHonor {
  bool national = false;  // the award has no conference
  AwardKind kind = AwardKind::player_of_year;
  std::int64_t team = 0;  // the All-American or All-Conference team
  bool operator==(const RushmoreHonor&) const = default;
};

// One season of one player at one program.
struct RushmoreSeason {
  std::vector<RushmoreHonor> honors;  // won that year at that program
  std::int64_t player_id = 0;
  std::int64_t year = 0;
  std::int64_t program_id = 0;
  std::int64_t conference_id = 0;  // the conference the program played that season in
  double war = 0.0;
  bool played = false;  // 100 plate appearances or 45 outs pitched
  bool conference_title = false;
  SeasonFinish finish = SeasonFinish::none;
  bool operator==(const RushmoreSeason&) const = default;
};

inline constexpr std::int64_t kNoSeasonYear = std::numeric_limits<std::int64_t>::min();

// What decides whether a rostered or departed player's career is over.
struct RushmorePlayer {
  std::int64_t hs_class = 0;
  bool departed = false;
  std::int64_t last_year = kNoSeasonYear;  // latest year among his seasons
  bool operator==(const RushmorePlayer&) const = default;
};

struct RushmoreCareers {
  std::vector<RushmoreSeason> seasons;
  std::unordered_map<std::int64_t, RushmorePlayer> players;  // every rostered or departed player
};

// One player's career within one scope.
struct RushmoreCandidate {
  std::int64_t player_id = 0;
  double war = 0.0;
  double honor_points = 0.0;
  double title_points = 0.0;
  std::int64_t first_year = 0;
  std::int64_t last_year = 0;
  std::int64_t program_id = 0;  // of his latest season in the scope
  double score = 0.0;           // 0 to 1
  std::uint32_t seasons = 0;
  bool operator==(const RushmoreCandidate&) const = default;
};

inline constexpr std::uint32_t kQualifyingSeasons = 2;
inline constexpr double kQualifyingWar = 3.0;

// May be carved automatically.
constexpr bool qualified(std::uint32_t seasons, double war) {
  return seasons >= kQualifyingSeasons && war >= kQualifyingWar;
}
constexpr bool qualified(const RushmoreCandidate& c) { return qualified(c.seasons, c.war); }

}  // namespace hm::engine
