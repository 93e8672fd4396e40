// The reply of the pitch commands: the open save's pitch as the page draws it.
#pragma once

#include <boost/json/object.hpp>

#include "app/recruiting/open_pitch.hpp"

namespace hm::app {

// recruit_id, coach_id, budget, remaining, gained, status, hand (null unless open), plays,
// result (null while open).
boost::json::object serialize_pitch(const Pitch& pitch);

}  // namespace hm::app
