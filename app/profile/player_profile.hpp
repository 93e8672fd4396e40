// The player page: everything shown about one player, whatever he is now, derived afresh
// from the save on every call.
#pragma once

#include <cstdint>

#include <boost/json/object.hpp>

namespace SQLite {
class Database;
}

namespace hm::app {

// The reply of player_profile. An id that names no player is the fixed message "that player
// doesn't exist"; a stored position that is no code is a damaged save.
boost::json::object player_profile(SQLite::Database& db, std::int64_t player_id);

}  // namespace hm::app
