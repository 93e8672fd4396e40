// The season projection over the save: this year's regular-season schedule with its
// results, every program rated from its team strength, played out a thousand times.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <unordered_map>

#include "engine/preview/season_projection.hpp"
#include "engine/preview/team_strength.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

struct GameRow;

// A before day under which no game counts as played: the opening line.
inline constexpr std::int32_t kOpeningDay = std::numeric_limits<std::int32_t>::min();

using SeasonProjections = std::unordered_map<std::int64_t, engine::SeasonProjection>;

// One projection per program of `strengths`, and per scheduled program without one (no
// rostered player), which is rated 20 in every unit. A regular-season game counts as
// played when both runs are stored and, with a before day, its day is earlier. Seeded
// from the save's seed and the year, so the same save gives the same numbers. Reads only.
SeasonProjections simulate_season_odds(
    SQLite::Database& db, const GameRow& game,
    const std::unordered_map<std::int64_t, engine::TeamStrength>& strengths,
    std::optional<std::int32_t> before_day);

}  // namespace hm::app
