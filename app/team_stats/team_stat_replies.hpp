// The replies of the team statistics commands: one program's ranks in the fourteen team
// stats, every program's values in a season, and one program's player tables.
#pragma once

#include <cstdint>
#include <optional>

#include <boost/json/value.hpp>

namespace SQLite {
class Database;
}

namespace hm::app {

// team_ranks: one object per column for the program in the current year, or [] when it has
// not played (or is no program).
boost::json::value team_ranks_reply(SQLite::Database& db, std::int64_t program_id);

// league_team_stats: {columns, teams, years} of the season, or of the current year when none.
// `years` lists the seasons whose totals are whole, newest first; a past season outside it
// answers no teams rather than the remains of its pruned box lines.
boost::json::value league_team_stats_reply(SQLite::Database& db, std::optional<std::int64_t> season);

// team_stats: {batting, pitching, fielding} of the program in the current year.
boost::json::value team_stats_reply(SQLite::Database& db, std::int64_t program_id);

}  // namespace hm::app
