// How far a sim plays: the next day, the current week, the current postseason round, the
// rest of the phase, or up to a later regular-season week.
#pragma once

#include <cstdint>

#include <boost/json/fwd.hpp>

#include "engine/phase.hpp"

namespace hm::app {

struct SimScope {
  enum class Kind : std::uint8_t { day, week, round, phase, to_week };
  Kind kind = Kind::day;
  std::uint32_t week = 0;  // to_week only

  bool operator==(const SimScope&) const = default;
};

// "day", "week", "round", "phase" or {"to_week": N}; anything else throws ArgTypeError
// naming the variants.
SimScope read_sim_scope(const boost::json::value& v);

// The last day a scope plays to, from the next unplayed day d; worked in 64 bits and held
// to the 32-bit range, so no week number wraps around into a later or earlier day.
// to_week N ends with week N - 1 (7N - 8), which for a week not after d's plays nothing.
std::int32_t scope_last_day(const SimScope& scope, engine::Phase phase, std::int32_t d);

}  // namespace hm::app
