// JSON form of an Action: an object tagged by "kind", then the variant's fields.
#pragma once

#include <array>
#include <string_view>

#include <boost/json/value.hpp>

#include "engine/sim/game_records.hpp"

namespace hm::app {

inline constexpr std::array<std::string_view, 7> kActionKindCodes = {
    "pitcher", "pinch_hit", "pinch_run", "defense", "switch", "call", "staff"};
inline constexpr std::array<std::string_view, 4> kPlayCallCodes = {"normal", "bunt", "steal",
                                                                   "walk"};
inline constexpr std::array<std::string_view, 3> kPlayUntilCodes = {"pause", "half", "end"};

boost::json::value serialize_action(const engine::Action& a);
boost::json::value serialize_actions(const std::vector<engine::Action>& actions);

// Throws SimJsonError. Unknown keys are skipped; an Action may also be an
// array of its kind followed by its fields.
engine::Action read_action(const boost::json::value& v);
std::vector<engine::Action> read_actions(const boost::json::value& v);

engine::PlayCall read_play_call(const boost::json::value& v);

}  // namespace hm::app
