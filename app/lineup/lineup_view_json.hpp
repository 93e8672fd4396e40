// The JSON form of the lineup view: the reply of lineup, save_lineup and reset_lineup.
#pragma once

#include <vector>

#include <boost/json/fwd.hpp>

#include "app/lineup/lineup_view.hpp"

namespace hm::app {

// custom, card, auto, hitters, pitchers, readiness_day, next_game_day, sits, weekly_starts.
boost::json::object serialize_lineup_view(const LineupView& view);

// [{player_id, replaced_by, position}, ...]
boost::json::array serialize_sits(const std::vector<Sit>& sits);
// Nine rows of 101 numbers, C to DH.
boost::json::array serialize_weekly_starts(const engine::WeeklyStartsTable& table);

}  // namespace hm::app
