// A thousand seasons played out from the results so far: the rest of the regular season,
// the conference tournaments and the national tournament, and per team how they ended.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/conference_tournaments.hpp"

namespace hm::engine {

class Rng;

inline constexpr std::uint32_t kProjectedSeasons = 1000;

// Teams are passed in ascending program id; a team's index is its place in that order.
struct ProjectionTeam {
  std::int64_t program_id = 0;
  std::int64_t conference_id = 0;
  double rating = 0.0;  // team_rating of its strength
};

enum class ProjectedResult : std::uint8_t { home_won, away_won, simulate };

struct ProjectionGame {
  std::size_t home = 0;  // team indices
  std::size_t away = 0;
  ProjectedResult result = ProjectedResult::simulate;
  bool conference = false;
};

// The rules that shape the projected postseason.
struct ProjectionRules {
  ConferenceTournaments conference_tournaments = ConferenceTournaments::standard;
  bool automatic_bids = true;
  std::uint64_t field = 64;
};

// Means over the seasons (records, place) and shares of seasons (the rest).
struct SeasonProjection {
  double wins = 0.0;
  double losses = 0.0;
  double conf_wins = 0.0;
  double conf_losses = 0.0;
  double conf_place = 0.0;  // 1 = first in the conference
  // Share of seasons with each regular-season win total, 0 to the largest games count.
  std::vector<double> win_counts;
  double conf_title = 0.0;  // level with the conference leader's percentage
  double conf_tournament = 0.0;
  double field = 0.0;
  double national_seed = 0.0;
  double super_regional = 0.0;
  double cws = 0.0;
  double champion = 0.0;

  bool operator==(const SeasonProjection&) const = default;
};

// What a conference's teams are ordered by in one projected season.
struct ConferenceOrderKey {
  double conf_pct = 0.0;  // conference wins / conference games, 0 without any
  double pct = 0.0;       // wins / games, 0 without any
  double rpi = 0.0;
  std::int64_t program_id = 0;
};

// True when a stands above b: conference percentage, overall percentage and RPI, each
// higher first in the total order of doubles, then the lower program id. Total.
bool projected_conference_order(const ConferenceOrderKey& a, const ConferenceOrderKey& b);

// One projection per team, in team order. Draws, season by season: one uniform per game
// to simulate, in list order; then each conference's tournament games, conferences by id;
// then the national tournament's games round by round. Decided games take no draw.
std::vector<SeasonProjection> project_season(std::span<const ProjectionTeam> teams,
                                             std::span<const ProjectionGame> games,
                                             const ProjectionRules& rules, Rng& rng);

}  // namespace hm::engine
