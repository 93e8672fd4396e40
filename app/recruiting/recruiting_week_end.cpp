#include "app/recruiting/recruiting_week_end.hpp"

#include <algorithm>
#include <map>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/db/transaction.hpp"
#include "app/recruiting/pitch_rules.hpp"
#include "app/recruiting/recruiting_world_loader.hpp"
#include "app/recruiting/signing_waves.hpp"
#include "app/save/columns.hpp"
#include "app/save/game_row.hpp"
#include "app/season_state/recruiting_progress.hpp"
#include "engine/career/coach_effects.hpp"
#include "engine/recruiting/calendar.hpp"
#include "engine/recruiting/interest.hpp"
#include "engine/recruiting/pitch_session.hpp"
#include "engine/rng.hpp"

namespace hm::app {

std::unordered_map<std::int64_t, std::int32_t> load_head_pitch_bonus(SQLite::Database& db, std::int64_t year) {
  SQLite::Statement rows(db, "SELECT program_id, recruiting FROM budgets WHERE year = ?1");
  rows.bind(1, year);
  std::unordered_map<std::int64_t, std::int32_t> out;
  while (rows.executeStep())
    out[column_i64(rows, 0)] = static_cast<std::int32_t>(head_pitch_bonus(column_i64(rows, 1)));
  return out;
}

std::vector<engine::CoachSlot> staff_pitch_slots(std::span<const engine::StaffRecruiter> coaches,
                                                 std::int32_t head_bonus) {
  std::vector<engine::CoachSlot> slots;
  slots.reserve(coaches.size());
  for (const engine::StaffRecruiter& c : coaches)
    slots.push_back({c.id, c.recruiting,
                     static_cast<std::int32_t>(engine::coach_pitches(c.recruiting)) + (slots.empty() ? head_bonus : 0)});
  return slots;
}

bool end_pitching_week(SQLite::Database& db) {
  const GameRow row = load_game_row(db);
  const std::int32_t week = load_recruiting_week(db);
  require_pitching_week(row, week);

  // Every program decides on this one snapshot: the pitches stored below count from the
  // next load on, so the order programs are handled in changes nothing.
  const engine::RecruitingWorld world = load_recruiting_world(db);
  const auto curve = engine::pitch_gain_curve(row.seed);
  const double gain = curve[engine::kPlanningRating];
  const engine::AiWeights weights;

  SQLite::Statement last_week(db,
                              "SELECT program_id, recruit_id FROM recruit_pitches WHERE year = ?1 AND week = ?2 "
                              "ORDER BY program_id, recruit_id");
  last_week.bind(1, row.year);
  last_week.bind(2, week - 1);
  std::unordered_map<std::int64_t, std::vector<std::int64_t>> kept;
  while (last_week.executeStep()) kept[column_i64(last_week, 0)].push_back(column_i64(last_week, 1));
  const auto weeks_left = static_cast<std::uint32_t>(engine::kSigningWeek - week);
  const auto bonus = load_head_pitch_bonus(db, row.year);
  const engine::InterestLeaders leaders(world);

  Transaction tx(db);
  SQLite::Statement insert(db,
                           "INSERT INTO recruit_pitches (year, week, recruit_id, program_id, coach_id, gain, busted) "
                           "VALUES (?1, ?2, ?3, ?4, ?5, ?6, 0)");
  const std::vector<std::int64_t> none;
  for (std::size_t p = 0; p < world.programs.size(); ++p) {
    const engine::RecruitingProgram& program = world.programs[p];
    if (row.user_program_id == program.id) continue;
    const auto candidates = engine::target_candidates(world, p, false, leaders);
    const auto previous = kept.find(program.id);
    const auto targets = engine::pick_ai_targets(previous == kept.end() ? none : previous->second, candidates,
                                                 engine::open_roster_slots(program), weeks_left, gain, weights);
    const auto head_bonus = bonus.find(program.id);
    const auto slots = staff_pitch_slots(program.coaches, head_bonus == bonus.end() ? 0 : head_bonus->second);
    const auto pitches = engine::assign_pitch_coaches(targets, candidates, slots, weeks_left, gain, weights);
    if (pitches.empty()) continue;

    engine::Rng rng(engine::seed_hash(static_cast<std::uint64_t>(row.seed), engine::tags::ai_pitches, row.year,
                                      week, program.id));
    for (const engine::PitchAssignment& a : pitches) {
      const auto coach = std::find_if(program.coaches.begin(), program.coaches.end(),
                                      [&](const engine::StaffRecruiter& c) { return c.id == a.coach_id; });
      const engine::ClassRecruit& recruit = world.recruits[*world.recruit_index(a.recruit_id)];
      const double expected = engine::reach_percent(recruit.stars, program.prestige) / 100.0 * curve[coach->recruiting];
      insert.bind(1, row.year);
      insert.bind(2, week);
      insert.bind(3, a.recruit_id);
      insert.bind(4, program.id);
      insert.bind(5, a.coach_id);
      insert.bind(6, engine::stochastic_gain(expected, rng));
      insert.exec();
      insert.reset();
    }
  }
  db.exec("UPDATE game SET recruiting_week = recruiting_week + 1 WHERE id = 1");
  tx.commit();
  return week == engine::kLastPitchingWeek;
}

void end_recruiting_week_body(SQLite::Database& db) {
  if (end_pitching_week(db)) resolve_signing_wave(db, std::nullopt, false);
}

}  // namespace hm::app
