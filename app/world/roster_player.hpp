// A rostered player as the roster views show him: class year, ratings in whole points and
// the overall at his position.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <boost/json/fwd.hpp>

#include "engine/position.hpp"
#include "engine/ratings.hpp"

namespace SQLite {
class Statement;
}

namespace hm::app {

struct RosterPlayer {
  std::int64_t id = 0;
  std::string first_name;
  std::string last_name;
  engine::Position position = engine::Position::C;
  std::string_view class_year;
  std::string bats;
  std::string throws;
  std::string hometown;
  std::string home_state;
  std::string potential;
  std::int32_t ovr = 0;
  engine::Ratings ratings;  // his position's set
};

// The player columns in the order read_roster_player reads them: ten facts, then the
// thirteen rating columns.
std::string roster_player_columns(std::string_view table_alias);
inline constexpr int kRosterPlayerColumnCount = 23;

// Reads the columns of roster_player_columns starting at column 0; the year gives the
// class year. An unknown position is a damaged save.
RosterPlayer read_roster_player(SQLite::Statement& row, std::int64_t year);

// Keys id, first_name, last_name, position, class, bats, throws, hometown, home_state,
// potential, ovr, ratings.
boost::json::object serialize_roster_player(const RosterPlayer& player);

}  // namespace hm::app
