// JSON forms of the career's enumerations and the mandate goal.
#pragma once

#include <optional>
#include <string_view>

#include <boost/json/fwd.hpp>

#include "engine/career/career_scores.hpp"

namespace hm::app {

// "goal": {"kind": ..., "rpi": rank}.
void serialize_goal(boost::json::object& out, const engine::MandateGoal& goal);
// key: "ahead", "on_track", "behind", or null without a pace.
void serialize_pace_field(boost::json::object& out, std::string_view key, std::optional<engine::Pace> pace);
// "status": the band's text.
void serialize_security_status(boost::json::object& out, engine::JobSecurity status);
// "verdict": the verdict's text.
void serialize_verdict(boost::json::object& out, engine::SeasonVerdict verdict);

}  // namespace hm::app
