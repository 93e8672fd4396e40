// The JSON forms of a lineup card, its batting-order slots and its depth rows. Readers
// throw ArgTypeError, so a command reads them straight from its arguments.
#pragma once

#include <vector>

#include <boost/json/fwd.hpp>

#include "app/lineup/lineup_card.hpp"

namespace hm::app {

// {"order", "rotation", "closer", "setup", "depth"}; none is null.
boost::json::object serialize_card(const Card& card);
boost::json::object serialize_slot(const Slot& slot);
boost::json::array serialize_slots(const std::vector<Slot>& slots);
boost::json::object serialize_depth(const Depth& depth);
boost::json::array serialize_depth_list(const std::vector<Depth>& depth);

// order and rotation must be lists; closer and setup may be absent or null; depth may be
// absent, else a list. Unknown keys are ignored.
Card read_card(const boost::json::value& v);
// player_id and position both required.
Slot read_slot(const boost::json::value& v);
std::vector<Slot> read_slots(const boost::json::value& v);
// position and rest_below (0 to 255) required; backup may be absent or null.
Depth read_depth(const boost::json::value& v);

}  // namespace hm::app
