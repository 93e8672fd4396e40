// One unplayed game of a day, as the day runner reads it.
#pragma once

#include <cstdint>
#include <string>

namespace hm::app {

struct DayGame {
  std::int64_t id = 0;
  std::string stage;  // "regular" or a bracket stage, as stored
  std::int64_t home_id = 0;
  std::int64_t away_id = 0;
  bool managed = false;  // the user plays it in person

  bool operator==(const DayGame&) const = default;
};

}  // namespace hm::app
