// What a development and a recruiting allocation buy.
#pragma once

#include <cstdint>

namespace hm::engine {

// The development rating the money buys: 20 at nothing, rising toward 80
// (round(20 + 60 x (1 - e^(-(d / 300000)^0.68)))); a negative amount counts as nothing.
std::int32_t development_input(std::int64_t development);
// One extra recruiting pitch a week per full 100,000 dollars, at most 10.
std::uint32_t bonus_pitches(std::int64_t recruiting);
// One extra scouting a week per full 150,000 dollars, at most 6.
std::uint32_t bonus_scouts(std::int64_t recruiting);

}  // namespace hm::engine
