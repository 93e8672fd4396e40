// The JSON form of a game's state of play at a stop: inning, outs, bases, both teams'
// states, the play-by-play and substitutions, and at a pending decision the user's calls,
// the staff's advice and the matchup odds.
#pragma once

#include <boost/json/fwd.hpp>

#include "engine/sim/staff/manager_options.hpp"

namespace hm::app {

// Keys inning, top, outs, over, bases, teams, plays, subs, calls, advice, odds,
// bench_odds, pen_odds.
boost::json::object serialize_live_state(const engine::ManagerOptions& state);

// Keys lineup, up, pitcher, bench, bullpen, runs, hits, errors, innings, batting, pitching.
boost::json::object serialize_team_state(const engine::SideState& team);

}  // namespace hm::app
