// JSON forms of Side, Hitter, Pitcher and Readiness (keys in declared order).
#pragma once

#include <boost/json/value.hpp>

#include "engine/sim/side.hpp"

namespace hm::app {

boost::json::value serialize_readiness(const engine::Readiness& r);
boost::json::value serialize_hitter(const engine::Hitter& h);
boost::json::value serialize_pitcher(const engine::Pitcher& p);
boost::json::value serialize_side(const engine::Side& s);

// Readers throw SimJsonError.
engine::Readiness read_readiness(const boost::json::value& v);
engine::Hitter read_hitter(const boost::json::value& v);
engine::Pitcher read_pitcher(const boost::json::value& v);
engine::Side read_side(const boost::json::value& v);

engine::Position read_position(const boost::json::value& v);
engine::Hand read_hand(const boost::json::value& v);

}  // namespace hm::app
