/*
 * Plays out what is left of the user's recruiting week in two stages. It first ranks the unscouted
 * recruits and files reports until the coaches' remaining capacity runs out, then hands the
 * targets not yet pitched this week to coaches with pitches left and plays each session. Target
 * choice, coach assignment and the sessions come from the engine; this code supplies the save's
 * rows and stores the results. The loaded world is updated pitch by pitch alongside the table, and
 * is handed on for reuse once the transaction has committed.
 */
#include "app/recruiting/auto_recruit_week.hpp"

#include <algorithm>
#include <numeric>
#include <string>
#include <unordered_set>
#include <vector>

#include <boost/json.hpp>
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/budget/latest_program_budget.hpp"
#include "app/db/transaction.hpp"
#include "app/recruiting/pitch_rules.hpp"
#include "app/recruiting/recruit_board.hpp"
#include "app/recruiting/recruiting_world_loader.hpp"
#include "app/recruiting/scouting_reports.hpp"
#include "app/recruiting/week_planning.hpp"
#include "app/save/columns.hpp"
#include "app/save/json_forms.hpp"
#include "engine/recruiting/ai_targets.hpp"
#include "engine/recruiting/commitment.hpp"
#include "engine/recruiting/interest.hpp"
#include "engine/recruiting/numbers.hpp"
#include "engine/recruiting/pitch_session.hpp"
#include "engine/recruiting/recruit_class.hpp"
#include "engine/rng.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

struct ScoutTarget {
  double score = 0.0;
  bool targeted = false;
  // Position in world.recruits, which also indexes the candidates and the national ranks; the
  // three must stay in the same order.
  std::size_t index = 0;
};

struct StaffMember {
  std::int64_t id = 0;
  std::string name;
  std::uint8_t recruiting = 0;
  // Pitches this coach can still make this week, never below zero.
  std::int32_t left = 0;
};

// Gives one entry for each recruit without a report, in class order. The score is a product, so a
// zero in star weight, need or win chance sinks it: a weight of 3, a need of 0.5 and a chance of
// 0.4 give 0.6. Being a target is kept apart from the score because it outranks it in the sort.
std::vector<ScoutTarget> collect_auto_recruit_targets(const std::unordered_set<std::int64_t>& scouted,
                                                      const engine::RecruitingWorld& world,
                                                      const std::vector<engine::TargetCandidate>& candidates,
                                                      const std::unordered_set<std::int64_t>& targets,
                                                      const engine::AiWeights& weights, std::uint32_t weeks_left,
                                                      double gain) {
  std::vector<ScoutTarget> out;
  for (std::size_t i = 0; i < world.recruits.size(); ++i) {
    const engine::ClassRecruit& r = world.recruits[i];
    if (scouted.count(r.id) != 0) continue;
    const engine::TargetCandidate& c = candidates[i];
    out.push_back({weights.stars(r.stars) * c.need * engine::win_chance(c, weeks_left, gain),
                   targets.count(r.id) != 0, i});
  }
  return out;
}

// Targets first, then the higher score, then the better national rank.
void sort_auto_recruit_targets(std::vector<ScoutTarget>& list, const std::vector<std::int64_t>& national) {
  std::stable_sort(list.begin(), list.end(), [&](const ScoutTarget& a, const ScoutTarget& b) {
    if (a.targeted != b.targeted) return a.targeted;
    if (!engine::total_equal(a.score, b.score)) return engine::total_greater(a.score, b.score);
    // A smaller rank number is better, so of two equal scores the recruit ranked 12th nationally
    // comes before the one ranked 40th.
    return national[a.index] < national[b.index];
  });
}

// The part both reply lists share; pitch lines add the coach, the gain and the ranks before and
// after.
json::object recruit_line(const engine::ClassRecruit& r) {
  json::object o;
  o["recruit_id"] = r.id;
  o["name"] = r.name();
  serialize_position_entry(o, "position", r.position);
  o["stars"] = r.stars;
  return o;
}

}  // namespace

json::object auto_recruit_week(SQLite::Database& db) {
  WeekPlan plan = open_week_plan(db, true);
  engine::RecruitingWorld& world = plan.world;
  const std::int64_t program = world.programs[plan.user].id;
  const std::int64_t year = plan.row.year;
  const engine::AiWeights weights;
  const auto candidates = engine::target_candidates(world, plan.user, false);

  // Recruits with a gain entry for this program are the ones it has already pitched; they go to
  // the target choice along with the open roster slots.
  std::vector<std::int64_t> kept;
  for (const engine::ClassRecruit& r : world.recruits)
    if (world.pitch_gains.count({r.id, program}) != 0) kept.push_back(r.id);
  const std::vector<std::int64_t> targets =
      engine::pick_ai_targets(kept, candidates, engine::open_roster_slots(world.programs[plan.user]),
                              plan.weeks_left, plan.expected_gain, weights);
  const engine::ClassRanks ranks = engine::rank_class(world.seed, world.recruits);

  const auto scouted = load_scouted_recruits(db, program);
  std::uint64_t reports_left = 0;
  // A coach past his limit counts as zero and takes nothing from the others: 3 used of 5 and 4
  // used of 2 leave two reports, not zero.
  for (const engine::CoachScouting& c : coach_scouting_capacity(db, program, year, plan.week))
    reports_left += c.max > c.used ? c.max - c.used : 0;
  std::vector<ScoutTarget> order = collect_auto_recruit_targets(
      scouted, world, candidates, {targets.begin(), targets.end()}, weights, plan.weeks_left, plan.expected_gain);
  sort_auto_recruit_targets(order, ranks.national);

  json::array scouted_lines;
  // Stops at whichever ends first, the unscouted recruits or the reports, so with no capacity left
  // nothing is filed.
  for (std::size_t i = 0; i < order.size() && i < reports_left; ++i) {
    const engine::ClassRecruit& r = world.recruits[order[i].index];
    // Runs before the pitch transaction opens, so reports already filed stay even if a later pitch
    // fails.
    scout_recruit(db, r.id);
    scouted_lines.push_back(recruit_line(r));
  }

  // Read before this run inserts its own pitches, so it holds just those made earlier in the week.
  const auto pitched = recruits_pitched_in_week(db, year, plan.week, program);

  // The inner count gives the pitches each coach has already made this week, which come off his
  // limit below.
  SQLite::Statement staff_rows(db,
                               "SELECT c.id, c.first_name || ' ' || c.last_name, c.recruiting, c.role, (SELECT "
                               "COUNT(*) FROM recruit_pitches p WHERE p.year = ?2 AND p.week = ?3 AND p.coach_id = "
                               "c.id) FROM coaches c WHERE c.program_id = ?1 ORDER BY c.id");
  staff_rows.bind(1, program);
  staff_rows.bind(2, year);
  staff_rows.bind(3, plan.week);
  const std::int64_t dollars = latest_program_budget(db, program).recruiting;
  std::vector<StaffMember> staff;
  std::vector<engine::CoachSlot> slots;
  while (staff_rows.executeStep()) {
    // Clamped before the cast because eight bits would wrap: a stored 300 would turn into 44.
    const auto rating = static_cast<std::uint8_t>(std::clamp<std::int64_t>(column_i64(staff_rows, 2), 0, 100));
    const std::int64_t limit = pitch_limit_for(rating, column_text(staff_rows, 3) == "head", dollars);
    // The limit depends on rating, role and recruiting budget; a coach with more pitches behind
    // him than it allows gets zero, not a negative number.
    const auto left = static_cast<std::int32_t>(std::max<std::int64_t>(limit - column_i64(staff_rows, 4), 0));
    staff.push_back({column_i64(staff_rows, 0), column_text(staff_rows, 1), rating, left});
    // The engine's view of the same coach: it assigns by id, and the staff entry supplies the name
    // afterwards.
    slots.push_back({staff.back().id, rating, left});
  }

  std::vector<std::int64_t> open_targets;
  // Drops targets pitched earlier this week and keeps the others in the order they were picked.
  for (std::int64_t id : targets)
    if (pitched.count(id) == 0) open_targets.push_back(id);
  const auto plan_pitches =
      engine::assign_pitch_coaches(open_targets, candidates, slots, plan.weeks_left, plan.expected_gain, weights);

  // Fixed for the save's seed, year and week. Each session continues it with the recruit's id, so
  // a recruit's random draws do not depend on how many pitches were played before his.
  const std::uint64_t key =
      engine::seed_hash(static_cast<std::uint64_t>(world.seed), engine::tags::user_pitch, year, plan.week);
  json::array pitch_lines;
  {
    Transaction tx(db);
    SQLite::Statement insert(db,
                             "INSERT INTO recruit_pitches (year, week, recruit_id, program_id, coach_id, gain, busted) "
                             "VALUES (?1, ?2, ?3, ?4, ?5, ?6, 0)");
    FavoriteStarrer star(db);
    for (const engine::PitchAssignment& a : plan_pitches) {
      const std::size_t r = *world.recruit_index(a.recruit_id);
      const engine::ClassRecruit& recruit = world.recruits[r];
      // Found without a check because the assignments are made from slots, and each slot was
      // filled from a staff entry.
      const auto coach =
          std::find_if(staff.begin(), staff.end(), [&](const StaffMember& s) { return s.id == a.coach_id; });
      engine::Rng rng(engine::continue_hash(key, recruit.id));
      const engine::PitchConfig config =
          engine::pitch_config_with_reach(engine::reach_percent(recruit.stars, world.programs[plan.user].prestige));
      engine::PitchState state = engine::start_pitch_session(coach->recruiting, config, rng);
      // Goes on with the generator that set up the session; swapping or adding draws between the
      // two calls would change the outcome.
      const std::int32_t gain = engine::run_pitch(state, rng);
      insert.bind(1, year);
      insert.bind(2, plan.week);
      insert.bind(3, recruit.id);
      insert.bind(4, program);
      insert.bind(5, coach->id);
      insert.bind(6, gain);
      insert.exec();
      insert.reset();
      star.add(recruit.id);

      // Has to be taken before the interest changes, or the reply would show the same place twice.
      const std::uint64_t before = engine::interest_rank(world, r, plan.user);
      // Only this program's interest moves between the two rankings, so the difference is the
      // effect of this one pitch. The gain is added to the running total for the pair as well,
      // since later target choices look for an entry there.
      world.interest_at(r, plan.user) += gain;
      world.pitch_gains[{recruit.id, program}] += gain;
      const std::uint64_t after = engine::interest_rank(world, r, plan.user);
      json::object line = recruit_line(recruit);
      line["coach"] = coach->name;
      line["gain"] = gain;
      line["before"] = before;
      line["after"] = after;
      pitch_lines.push_back(std::move(line));
    }
    // Commits before the world is handed on, so a failed insert cannot leave a kept world with
    // pitches the table lacks.
    tx.commit();
  }
  // The world now holds the week's pitches as the table does; the next step of the week
  // starts from it instead of loading it again.
  keep_recruiting_world(db, std::move(plan.world));

  // The world has been moved away by now, and the reference to it with it; the reply may use only
  // the lines gathered earlier.
  json::object out;
  out["scouted"] = std::move(scouted_lines);
  out["pitches"] = std::move(pitch_lines);
  return out;
}

}  // namespace hm::app
