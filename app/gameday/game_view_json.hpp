// The reply of the Game Day commands: a GameView as one compact JSON object, keys in a
// fixed order, players keyed by their id in decimal.
#pragma once

#include <boost/json/fwd.hpp>

namespace hm::app {

struct GameView;

boost::json::object serialize_game_view(const GameView& view);

}  // namespace hm::app
