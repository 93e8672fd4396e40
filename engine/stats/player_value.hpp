// Runs and wins above replacement of one player-season against its league context.
#pragma once

#include <vector>

#include "engine/position.hpp"
#include "engine/stats/league_context.hpp"

namespace hm::engine {

struct PlayerTotals {
  std::vector<Fielding> fielding;  // each position played
  Batting batting;
  Pitching pitching;
  Position position = Position::DH;  // the listed position; used only without fielding
};

// Runs, except war (wins). arm_runs and framing_runs are parts of fielding_runs.
struct PlayerValue {
  double batting_runs = 0;
  double fielding_runs = 0;
  double positional_runs = 0;
  double pitching_runs = 0;
  double replacement_runs = 0;
  double war = 0;
  double arm_runs = 0;
  double framing_runs = 0;
  bool operator==(const PlayerValue&) const = default;
};

// Positional adjustment per 600 plate appearances.
double positional_runs_per_600(Position p);

// Pure; never fails. A league without runs has no runs per win, and its WAR is 0.
PlayerValue player_war(const LeagueContext& c, const PlayerTotals& t);

}  // namespace hm::engine
