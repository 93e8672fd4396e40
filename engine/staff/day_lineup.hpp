// A roster made ready for one game day: every pitcher's readiness, every
// hitter's condition, and the day's lineup after the rest lines.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/sim/readiness.hpp"
#include "engine/staff/condition.hpp"
#include "engine/staff/lineup_types.hpp"

namespace hm::engine {

// By player id: the recent outings of pitchers and games of hitters.
using PitchLogs = std::unordered_map<std::int64_t, PitchLog>;
using AppearanceLists = std::unordered_map<std::int64_t, std::vector<Appearance>>;

// The pitchers in the same order, each with his readiness on `day` (fully
// rested without a log).
std::vector<Pitcher> attach_readiness(std::span<const Pitcher> pitchers, const PitchLogs& logs,
                                      std::int32_t day);

struct DayLineup {
  std::vector<Hitter> hitters;     // the roster's hitters with the day's condition
  std::vector<LineupSlot> lineup;  // nine, in batting order
};

// The card's lineup and depth chart, or the staff's for these hitters, with
// the day's rest lines applied. None when there is no card and fewer than
// nine hitters.
std::optional<DayLineup> lineup_for_day(std::span<const Hitter> hitters, const CheckedCard* card,
                                        const AppearanceLists& appearances, std::int32_t day);

}  // namespace hm::engine
