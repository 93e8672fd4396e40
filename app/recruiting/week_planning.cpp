/*
 * Checks that pitching is on and the user has a program, then gathers the world, his index in it
 * and the planning numbers in one plan.
 */
#include "app/recruiting/week_planning.hpp"

#include "app/lib/app_error.hpp"
#include "app/recruiting/pitch_rules.hpp"
#include "app/recruiting/recruiting_world_loader.hpp"
#include "app/season_state/recruiting_progress.hpp"
#include "engine/recruiting/ai_targets.hpp"
#include "engine/recruiting/calendar.hpp"

namespace hm::app {

WeekPlan open_week_plan(SQLite::Database& db, bool for_write) {
  WeekPlan plan;
  plan.row = load_game_row(db);
  plan.week = load_recruiting_week(db);
  // Checked before the world is fetched, so a refusal here can't use up the kept one.
  require_pitching_week(plan.row, plan.week);
  require_user_program(plan.row);
  if (for_write)
    plan.world = take_recruiting_world(db);
  else
    plan.world = *kept_recruiting_world(db);
  const auto user = plan.world.user_index();
  if (!user) throw AppError::fixed("choose a program first");
  plan.user = *user;
  // The week check above keeps this difference positive, which the unsigned cast relies on.
  plan.weeks_left = static_cast<std::uint32_t>(engine::kSigningWeek - plan.week);
  plan.expected_gain = kept_pitch_gain_curve(plan.row.seed)[engine::kPlanningRating];
  return plan;
}

}  // namespace hm::app
