// One program's coming week for the Home screen: its unplayed games of its next week with
// games (in the postseason its next game alone), each with both probable starters, and its
// national RPI rank after every regular-season week played so far.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <boost/json/fwd.hpp>

#include "app/season_views/starter_line.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

struct WeekGame {
  std::int64_t game_id = 0;
  std::int32_t day = 0;
  std::int32_t week = 0;  // of the first listed game, the same on every one
  std::string_view weekday;
  std::string stage;
  bool home = false;
  bool conference = false;
  std::int64_t opponent_id = 0;
  StarterLine ours;
  StarterLine theirs;
};

struct RpiWeek {
  std::int32_t week = 0;
  std::uint32_t rank = 0;
};

struct HomeWeek {
  std::vector<WeekGame> games;
  std::vector<RpiWeek> rpi;  // weeks with played games in which the program had played
};

// Any program id; an unknown one has neither games nor ranks. The errors of the pregame
// sides ("no roster", the staff's short-roster messages) pass through.
HomeWeek build_home_week(SQLite::Database& db, std::int64_t program);

boost::json::object serialize_home_week(const HomeWeek& week);

}  // namespace hm::app
