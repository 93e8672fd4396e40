// What a recruiting allocation buys; the development rating a development allocation buys
// is money_rating (engine/development/development_factors.hpp).
#pragma once

#include <cstdint>

namespace hm::engine {

// One extra recruiting pitch a week per full 100,000 dollars, at most 10.
std::uint32_t bonus_pitches(std::int64_t recruiting);
// One extra scouting a week per full 150,000 dollars, at most 6.
std::uint32_t bonus_scouts(std::int64_t recruiting);

}  // namespace hm::engine
