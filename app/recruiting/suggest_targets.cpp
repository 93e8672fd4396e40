/*
 * Runs the engine's target picker for the user's program, with his starred recruits as kept
 * targets, then stars and returns the ids it adds.
 */
#include "app/recruiting/suggest_targets.hpp"

#include <algorithm>

#include "app/lib/app_error.hpp"
#include "app/recruiting/pitch_rules.hpp"
#include "app/recruiting/recruit_board.hpp"
#include "app/recruiting/recruiting_world_loader.hpp"
#include "app/recruiting/week_planning.hpp"
#include "app/save/game_row.hpp"
#include "app/season_state/recruiting_progress.hpp"
#include "engine/recruiting/ai_targets.hpp"
#include "engine/recruiting/interest.hpp"

namespace hm::app {

std::vector<std::int64_t> suggest_targets(SQLite::Database& db) {
  const WeekPlan plan = open_week_plan(db);
  const std::unordered_set<std::int64_t> starred = load_favorites(db);
  // Walking the world's recruits puts `kept` in their order and drops starred ids that aren't
  // among them.
  std::vector<std::int64_t> kept;
  for (const engine::ClassRecruit& r : plan.world.recruits)
    if (starred.count(r.id) != 0) kept.push_back(r.id);
  const auto candidates = engine::target_candidates(plan.world, plan.user, true);
  const auto targets = engine::pick_ai_targets(kept, candidates, engine::open_roster_slots(plan.world.programs[plan.user]),
                                               plan.weeks_left, plan.expected_gain, engine::AiWeights{});
  std::vector<std::int64_t> added;
  FavoriteStarrer star(db);
  for (std::int64_t id : targets) {
    // The picker's answer can include kept recruits. With 4 and 9 starred and targets 4, 7, 9,
    // just 7 is starred and returned, so the answer lists new stars alone.
    if (starred.count(id) != 0) continue;
    star.add(id);
    added.push_back(id);
  }
  return added;
}

}  // namespace hm::app
