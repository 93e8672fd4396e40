// The year's tier moves, tier by tier, for the Promotion & Relegation screen.
#pragma once

#include <cstdint>

#include <boost/json/fwd.hpp>

namespace SQLite {
class Database;
}

namespace hm::app {

// {moving, home, tiers}: the tiers with a move this year, top first, each with its promoted
// and relegated programs by conference rank; home is the program's conference of the year.
boost::json::value promotions_view(SQLite::Database& db, std::int64_t program_id);

}  // namespace hm::app
