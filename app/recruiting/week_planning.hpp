// What the staff's help during a pitching week starts from: the checks, the world and the
// planning values of the target rule.
#pragma once

#include <cstddef>
#include <cstdint>

#include "app/save/game_row.hpp"
#include "engine/recruiting/recruiting_world.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

struct WeekPlan {
  GameRow row;
  std::int32_t week = 0;
  engine::RecruitingWorld world;
  std::size_t user = 0;          // the user's program in the world
  std::uint32_t weeks_left = 0;  // weeks until signing day
  double expected_gain = 0.0;    // a pitch by a coach rated 50
};

// "recruiting weeks are over" outside weeks 1 to 4, then "choose a program first" without a
// user program in the world. `for_write`: the step writes and keeps the world it changes,
// so the kept one is taken (take_recruiting_world) rather than copied.
WeekPlan open_week_plan(SQLite::Database& db, bool for_write = false);

}  // namespace hm::app
