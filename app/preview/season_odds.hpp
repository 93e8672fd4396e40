// The season projection over the save: this year's regular-season schedule with its
// results, every program rated from its team strength, played out a thousand times.
#pragma once

#include <cstdint>
#include <deque>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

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

// Everything a projection is made from; the projection is a function of these alone.
struct ProjectionInputs {
  std::vector<engine::ProjectionTeam> teams;  // ascending program id
  std::vector<engine::ProjectionGame> games;
  engine::ProjectionRules rules;
  std::uint64_t seed = 0;

  // Equal field by field, ratings by their bits.
  bool same_as(const ProjectionInputs& other) const;
};

// One team per program of `strengths`, and per scheduled program without one (no rostered
// player), which is rated 20 in every unit. A regular-season game counts as played when
// both runs are stored and, with a before day, its day is earlier. Seeded from the save's
// seed and the year, so the same save gives the same numbers. Reads only.
ProjectionInputs read_projection_inputs(
    SQLite::Database& db, const GameRow& game,
    const std::unordered_map<std::int64_t, engine::TeamStrength>& strengths,
    std::optional<std::int32_t> before_day);

// The seasons played out from the inputs; no database.
SeasonProjections project_inputs(const ProjectionInputs& inputs);

// The last few projections of an open save with the inputs each was made from, so a state
// of the season asked for again (the preview and the odds of the same day, a screen opened
// twice) is projected once. Safe to share between threads.
class KeptProjections {
 public:
  using Result = std::shared_ptr<const SeasonProjections>;

  Result find(const ProjectionInputs& inputs);
  void keep(ProjectionInputs inputs, Result projections);

 private:
  static constexpr std::size_t kKept = 4;
  std::mutex mutex_;
  std::deque<std::pair<ProjectionInputs, Result>> kept_;  // newest first
};

// The kept projection of equal inputs, or the inputs projected and kept.
KeptProjections::Result project_kept(ProjectionInputs inputs, KeptProjections* kept);

// read_projection_inputs then project_inputs, through `kept` when given.
SeasonProjections simulate_season_odds(
    SQLite::Database& db, const GameRow& game,
    const std::unordered_map<std::int64_t, engine::TeamStrength>& strengths,
    std::optional<std::int32_t> before_day, KeptProjections* kept = nullptr);

}  // namespace hm::app
