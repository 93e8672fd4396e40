/*
 * Ends pitching weeks for the programs the user does not run. Their pitches are worked out from
 * one snapshot of the world, stored together with the calendar's step, then added to the snapshot
 * in memory, so the next week can start from it without a reload. The targets of the week before
 * feed each new choice. end_pitching_week does one week and reports whether it was the last, in
 * which case end_recruiting_week_body goes on to a signing wave; end_staff_recruiting_weeks
 * repeats the same steps through the last week and then resolves the wave itself.
 */
#include "app/recruiting/recruiting_week_end.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/db/transaction.hpp"
#include "app/recruiting/parallel_parts.hpp"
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

// A program without a budget row for the year is missing from the map, and ai_week_pitches then
// takes its bonus as 0.
std::unordered_map<std::int64_t, std::int32_t> load_head_pitch_bonus(SQLite::Database& db, std::int64_t year) {
  SQLite::Statement rows(db, "SELECT program_id, recruiting FROM budgets WHERE year = ?1");
  rows.bind(1, year);
  std::unordered_map<std::int64_t, std::int32_t> out;
  while (rows.executeStep())
    out[column_i64(rows, 0)] = static_cast<std::int32_t>(head_pitch_bonus(column_i64(rows, 1)));
  return out;
}

// The bonus goes to the first coach alone, known by `slots` still being empty, so the head coach
// must lead the span. With coach_pitches of 5 and 4 and a bonus of 2, the slots hold 7 and 4.
std::vector<engine::CoachSlot> staff_pitch_slots(std::span<const engine::StaffRecruiter> coaches,
                                                 std::int32_t head_bonus) {
  std::vector<engine::CoachSlot> slots;
  slots.reserve(coaches.size());
  for (const engine::StaffRecruiter& c : coaches)
    slots.push_back({c.id, c.recruiting,
                     static_cast<std::int32_t>(engine::coach_pitches(c.recruiting)) + (slots.empty() ? head_bonus : 0)});
  return slots;
}

namespace {

// A pitch decided but not yet stored; `gain` is the drawn whole number that goes unchanged into
// both the database and the world.
struct AiPitch {
  std::int64_t recruit_id = 0;
  std::int64_t program_id = 0;
  std::int64_t coach_id = 0;
  std::int32_t gain = 0;
};

using KeptTargets = std::unordered_map<std::int64_t, std::vector<std::int64_t>>;

// Program id -> the recruits it pitched in the week, by recruit id.
KeptTargets load_week_targets(SQLite::Database& db, std::int64_t year, std::int32_t week) {
  SQLite::Statement rows(db,
                         "SELECT program_id, recruit_id FROM recruit_pitches WHERE year = ?1 AND week = ?2 "
                         "ORDER BY program_id, recruit_id");
  rows.bind(1, year);
  rows.bind(2, week);
  KeptTargets kept;
  while (rows.executeStep()) kept[column_i64(rows, 0)].push_back(column_i64(rows, 1));
  return kept;
}

// Every program but the user's decides on this one snapshot: the pitches count from the
// next snapshot on, so the order programs are handled in changes nothing.
std::vector<AiPitch> ai_week_pitches(const engine::RecruitingWorld& world, const GameRow& row, std::int32_t week,
                                     const KeptTargets& kept,
                                     const std::unordered_map<std::int64_t, std::int32_t>& bonus,
                                     const std::array<double, 101>& curve) {
  // Targets and coaches are chosen with this one planning gain for everybody; the pitch itself is
  // later drawn from the assigned coach's own rating.
  const double gain = curve[engine::kPlanningRating];
  const engine::AiWeights weights;
  // The current week is included, so the week just before signing week gives 1. The cast needs a
  // week no later than signing week, which is why callers check the week first.
  const auto weeks_left = static_cast<std::uint32_t>(engine::kSigningWeek - week);
  const engine::InterestLeaders leaders(world);
  const std::vector<std::int64_t> none;
  // Each program's pitches depend on the snapshot and its own draws alone, so runs of
  // programs are worked out side by side and joined in program order.
  std::vector<std::vector<AiPitch>> by_program(world.programs.size());
  // The parts share the snapshot for reading and write only to their own programs' entries.
  // `by_program` has its full size beforehand, so no entry moves while parts run and no lock is
  // needed.
  run_in_parts(world.programs.size(), 16, [&](std::size_t first, std::size_t last) {
    for (std::size_t p = first; p < last; ++p) {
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

      // Each program has its own generator, seeded by year, week and program id, so its draws do
      // not depend on how programs are split into parts. Within a program the draws follow the
      // order of the assignments.
      engine::Rng rng(engine::seed_hash(static_cast<std::uint64_t>(row.seed), engine::tags::ai_pitches, row.year,
                                        week, program.id));
      std::vector<AiPitch>& out = by_program[p];
      for (const engine::PitchAssignment& a : pitches) {
        // The search is expected to succeed because the assigned coach ids come from slots built
        // out of this same staff.
        const auto coach = std::find_if(program.coaches.begin(), program.coaches.end(),
                                        [&](const engine::StaffRecruiter& c) { return c.id == a.coach_id; });
        const engine::ClassRecruit& recruit = world.recruits[*world.recruit_index(a.recruit_id)];
        // A reach of 60 percent and a curve value of 5.0 give an expected gain of 3.0. The curve
        // has 101 entries, so the coach's rating must lie in 0 to 100.
        const double expected =
            engine::reach_percent(recruit.stars, program.prestige) / 100.0 * curve[coach->recruiting];
        out.push_back({a.recruit_id, program.id, a.coach_id, engine::stochastic_gain(expected, rng)});
      }
    }
  });
  std::vector<AiPitch> out;
  for (const std::vector<AiPitch>& pitches : by_program) out.insert(out.end(), pitches.begin(), pitches.end());
  return out;
}

// The week's pitches and the calendar's step, in one transaction.
void store_ai_pitches(SQLite::Database& db, std::int64_t year, std::int32_t week, const std::vector<AiPitch>& pitches) {
  Transaction tx(db);
  SQLite::Statement insert(db,
                           "INSERT INTO recruit_pitches (year, week, recruit_id, program_id, coach_id, gain, busted) "
                           "VALUES (?1, ?2, ?3, ?4, ?5, ?6, 0)");
  for (const AiPitch& a : pitches) {
    insert.bind(1, year);
    insert.bind(2, week);
    insert.bind(3, a.recruit_id);
    insert.bind(4, a.program_id);
    insert.bind(5, a.coach_id);
    insert.bind(6, a.gain);
    insert.exec();
    // SQLite refuses new bindings on a statement that has been stepped and not reset.
    insert.reset();
  }
  // The step adds to the stored week rather than writing `week` + 1, so the caller must pass the
  // week the game row holds.
  db.exec("UPDATE game SET recruiting_week = recruiting_week + 1 WHERE id = 1");
  tx.commit();
}

// What a load after the week would read: its gains added to the pairs they went to.
void add_ai_pitches(engine::RecruitingWorld& world, const std::vector<AiPitch>& pitches) {
  for (const AiPitch& a : pitches) {
    // The gain sum is keyed by ids and the interest by places in the vectors. Both must grow
    // together: a gain of 3 takes a sum of 4 to 7 and an interest of 52 to 55.
    world.pitch_gains[{a.recruit_id, a.program_id}] += a.gain;
    world.interest_at(*world.recruit_index(a.recruit_id), *world.program_index(a.program_id)) += a.gain;
  }
}

}  // namespace

bool end_pitching_week(SQLite::Database& db, std::optional<engine::RecruitingWorld>* after) {
  const GameRow row = load_game_row(db);
  const std::int32_t week = load_recruiting_week(db);
  require_pitching_week(row, week);

  engine::RecruitingWorld world = take_recruiting_world(db);
  const auto pitches = ai_week_pitches(world, row, week, load_week_targets(db, row.year, week - 1),
                                       load_head_pitch_bonus(db, row.year), kept_pitch_gain_curve(row.seed));
  store_ai_pitches(db, row.year, week, pitches);
  add_ai_pitches(world, pitches);
  const bool last = week == engine::kLastPitchingWeek;
  // After the last week the world goes to a caller that asked for it, ready for the signing wave;
  // otherwise it is kept for the next call. It is moved either way, so `world` must not be read
  // afterwards.
  if (after && last)
    *after = std::move(world);
  else
    keep_recruiting_world(db, std::move(world));
  return last;
}

// Only the first week's earlier targets come from the database. After that `week` and the stored
// calendar advance by one together, and the budget bonuses and curve are read once for the whole
// run.
void end_staff_recruiting_weeks(SQLite::Database& db) {
  const GameRow row = load_game_row(db);
  engine::RecruitingWorld world = load_recruiting_world(db);
  const auto bonus = load_head_pitch_bonus(db, row.year);
  const auto curve = kept_pitch_gain_curve(row.seed);
  std::int32_t week = load_recruiting_week(db);
  KeptTargets kept = load_week_targets(db, row.year, week - 1);
  for (;; ++week) {
    require_pitching_week(row, week);
    const auto pitches = ai_week_pitches(world, row, week, kept, bonus, curve);
    store_ai_pitches(db, row.year, week, pitches);
    add_ai_pitches(world, pitches);
    kept.clear();
    for (const AiPitch& a : pitches) kept[a.program_id].push_back(a.recruit_id);
    // Sorted by recruit id to match what load_week_targets would return for the week just stored.
    for (auto& [program, recruits] : kept) std::sort(recruits.begin(), recruits.end());
    if (week == engine::kLastPitchingWeek) break;
  }
  resolve_signing_wave_from(db, std::move(world), std::nullopt, false);
}

void end_recruiting_week_body(SQLite::Database& db) {
  std::optional<engine::RecruitingWorld> after;
  // `after` is filled under the same condition that makes the call return true, so it holds the
  // world whenever it is handed on.
  if (end_pitching_week(db, &after)) resolve_signing_wave_from(db, std::move(after), std::nullopt, false);
}

}  // namespace hm::app
