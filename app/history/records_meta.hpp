// What the record and history screens choose from: the years with statistics, the years
// with awards, every conference and every program.
#pragma once

#include <boost/json/object.hpp>

namespace SQLite {
class Database;
}

namespace hm::app {

// {years, award_years, conferences, programs}: years newest first, conferences by tier
// (untiered last) and name, programs by school in byte order.
boost::json::object records_meta(SQLite::Database& db);

}  // namespace hm::app
