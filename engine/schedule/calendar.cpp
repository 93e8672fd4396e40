/*
 * Looks up a day's short weekday name in a table that starts at Monday, matching weekday_of_day.
 */
#include "engine/schedule/calendar.hpp"

#include <array>

namespace hm::engine {

std::string_view weekday_name(std::int32_t day) {
  static constexpr std::array<std::string_view, kDaysPerWeek> kNames = {"Mon", "Tue", "Wed", "Thu",
                                                                        "Fri", "Sat", "Sun"};
  // Day -1 gives index 6, so negative days stay in range.
  return kNames[static_cast<std::size_t>(weekday_of_day(day))];
}

}  // namespace hm::engine
