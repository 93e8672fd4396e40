// The season calendar: day 0 is the Monday of the season's first week.
#pragma once

#include <cstdint>
#include <string_view>

namespace hm::engine {

inline constexpr std::int32_t kDaysPerWeek = 7;
inline constexpr std::int32_t kRegularSeasonWeeks = 14;

// Weekdays as day mod 7.
inline constexpr std::int32_t kTuesday = 1;
inline constexpr std::int32_t kFriday = 4;
inline constexpr std::int32_t kSaturday = 5;
inline constexpr std::int32_t kSunday = 6;

// The remainder is taken as non-negative, so day -1 is a Sunday.
constexpr std::int32_t weekday_of_day(std::int32_t day) {
  const std::int32_t r = day % kDaysPerWeek;
  return r < 0 ? r + kDaysPerWeek : r;
}

// Week 1 holds days 0 to 6. Defined for days from 0.
constexpr std::int32_t week_of_day(std::int32_t day) { return day / kDaysPerWeek + 1; }

// "Mon" ... "Sun".
std::string_view weekday_name(std::int32_t day);

}  // namespace hm::engine
