// The staff finishes the user's pitching week: every scouting report left on the most
// promising unscouted recruits, then every pitch left on the week's targets.
#pragma once

#include <boost/json/object.hpp>

namespace SQLite {
class Database;
}

namespace hm::app {

// {scouted, pitches}: the reports filed and the pitches played, with the user's place in
// each pitched recruit's order before and after the pitch. Reports are written one by
// one; the pitches and their stars in one transaction. The week does not move.
boost::json::object auto_recruit_week(SQLite::Database& db);

}  // namespace hm::app
