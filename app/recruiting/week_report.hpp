// The report of the recruiting week just ended: the user's places in his targets' orders
// before and after that week's pitches, his own pitches and the rivals that pitched his
// targets.
#pragma once

#include <boost/json/object.hpp>

namespace SQLite {
class Database;
}

namespace hm::app {

// From recruiting week 2 to signing day ("no recruiting week to report" otherwise, before
// "choose a program first"). Reads only.
boost::json::object recruiting_week_report(SQLite::Database& db);

}  // namespace hm::app
