// The rules behind a program's development multipliers: money, staff, facilities, and a
// player's playing time.
#pragma once

#include <cstdint>
#include <span>

namespace hm::engine {

// 20 with no money, rising toward 80: round((1 - e^-((b / 300000)^0.68)) x 60 + 20), a
// budget below 1 dollar counting as none.
std::int32_t money_rating(std::int64_t development_dollars);

// 1 + 0.2 x clamp((0.3 x money + 0.7 x staff - 50) / 30, -1, 1): 0.8 to 1.2.
double staff_money_multiplier(std::int32_t money, std::int32_t staff_rating);

// The level less 1 from 15 years of age and 2 from 25, within 0..255.
std::int32_t effective_facility_level(std::int64_t level, std::int64_t age);

// 1 + 0.08 x (min(level, 5) - 2): 0.84 at level 0, 1.24 at 5.
double facility_factor(std::int64_t effective_level);

// 0.9 with no playing time, up to 1.1 at a 12% share of the program's.
double playing_time_factor(double share);

}  // namespace hm::engine

namespace hm::engine {

// Training picks of a staff: per coach max(development, 0) / 25 + 1.
std::int32_t training_picks(std::span<const std::int32_t> development_ratings);

}  // namespace hm::engine

namespace hm::engine {

// The staff-and-money multiplier split into its two parts: 1 + staff + money equals
// staff_money_multiplier(money, staff_rating).
struct StaffMoneySplit {
  double staff = 0.0;
  double money = 0.0;
};
StaffMoneySplit split_staff_money(std::int32_t money, std::int32_t staff_rating);

}  // namespace hm::engine
