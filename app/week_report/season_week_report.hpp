// The user's report for a span of regular-season weeks: results, standing, odds and pace,
// the week's players, the conference race, notes around the league and the next games.
#pragma once

#include <cstdint>

#include <cstddef>

#include <boost/json/fwd.hpp>

#include "engine/conference_tournaments.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

// Berths in the conference tournament for a conference of `size` programs.
std::uint32_t conference_berths(engine::ConferenceTournaments rule, std::size_t size);

boost::json::object season_week_report(SQLite::Database& db, std::int32_t from_week, std::int32_t to_week);

}  // namespace hm::app
