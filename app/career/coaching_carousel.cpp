// Leaving Season Review: the user's remaining offers and the year's open invitations are
// declined, and every program without a head coach hires a newly generated one. Fired
// coaches in the free pool are never hired back as head coaches here.
#include <optional>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/budget/insert_coach.hpp"
#include "app/career/accept_offer.hpp"
#include "app/career/career_steps.hpp"
#include "app/career/job_market.hpp"
#include "app/db/run_statement.hpp"
#include "app/save/game_row.hpp"
#include "engine/finance/coach_salary.hpp"
#include "engine/rng.hpp"
#include "engine/world/coaching_staff.hpp"
#include "engine/world/world_data.hpp"

namespace hm::app {

void resolve_coaching_carousel(SQLite::Database& db, const GameRow& row) {
  SQLite::Statement decline(db, "UPDATE job_offers SET status = 'declined' WHERE year = ?1 AND status = 'open'");
  run_statement(decline, row.year);
  decline_open_invites(db, row.year);

  const std::vector<Vacancy> vacancies = programs_without_head_coach(db);
  if (vacancies.empty()) return;
  const engine::WorldData& world = engine::shared_world_data();
  CoachInserter coaches(db);
  const std::int64_t first_season = row.year + 1;
  for (const Vacancy& v : vacancies) {
    // Each program's own generator: the hire does not depend on the other vacancies.
    engine::Rng rng(engine::seed_hash(static_cast<std::uint64_t>(row.seed), engine::tags::coach_vacancies, row.year,
                                      v.program_id));
    const engine::Coach coach = engine::generate_head_coach(world, v.prestige, rng);
    const double mean = (coach.recruiting + coach.scouting + coach.development) / 3.0;
    coaches.insert(v.program_id, coach, first_season, false,
                   CoachHire{engine::coach_salary(mean, true), first_season, v.prestige});
  }
}

}  // namespace hm::app
