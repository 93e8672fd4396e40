/*
 * Reports the recruiting week that just ended by working backwards: the world holds the interest
 * of now, and taking off the week's stored pitch gains gives the interest before it. For each
 * recruit the user starred or pitched, the programs ahead of him are listed at both moments, and a
 * difference between the lists becomes a move. The same pitch rows feed the user's totals and the
 * count of rival pitches at those recruits. The world must therefore already include the gains of
 * the reported week.
 */
#include "app/recruiting/week_report.hpp"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <vector>

#include <boost/json.hpp>
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/lib/app_error.hpp"
#include "app/recruiting/recruit_board.hpp"
#include "app/recruiting/recruiting_world_loader.hpp"
#include "app/save/columns.hpp"
#include "app/save/game_row.hpp"
#include "app/save/json_forms.hpp"
#include "app/season_state/recruiting_progress.hpp"
#include "engine/recruiting/calendar.hpp"
#include "engine/recruiting/commitment.hpp"
#include "engine/recruiting/interest.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

constexpr std::size_t kPassedByShown = 3;
constexpr std::size_t kRivalsShown = 5;

struct WeekPitch {
  std::int64_t program;
  std::int32_t gain;
};

// Places count from 1, as the number of programs ahead plus one. `passed_by` is cut to the few
// that are shown, while `passed` is a full count. `recruit` points into the world, which must
// outlive the moves.
struct WeekMove {
  const engine::ClassRecruit* recruit;
  std::uint64_t before;
  std::uint64_t after;
  std::vector<std::size_t> passed_by;  // program indexes
  std::uint64_t passed;
};

// Lost the lead, took it, slipped, then everything else.
int move_kind(const WeekMove& m) {
  // The result is a sort key, lowest first: 1 to 3 gives 0, 4 to 1 gives 1, 2 to 5 gives 2 and 5
  // to 3 gives 3. An unchanged place with other programs ahead also gives 3.
  if (m.before == 1 && m.after > 1) return 0;
  if (m.before > 1 && m.after == 1) return 1;
  if (m.after > m.before) return 2;
  return 3;
}

}  // namespace

json::object recruiting_week_report(SQLite::Database& db) {
  const GameRow row = load_game_row(db);
  const std::int32_t now = load_recruiting_week(db);
  // The report is about the week before the current one, so in week 1 there is nothing to tell,
  // while in the signing week the last pitching week can still be reported.
  if (row.phase != engine::Phase::recruiting || now < 2 || now > engine::kSigningWeek)
    throw AppError::fixed("no recruiting week to report");
  const std::int32_t week = now - 1;
  require_user_program(row);
  // `kept` must stay alive to the end, since `world` and the recruit pointers in the moves refer
  // into it.
  const auto kept = kept_recruiting_world(db);
  const engine::RecruitingWorld& world = *kept;
  const auto user_at = world.user_index();
  if (!user_at) throw AppError::fixed("choose a program first");
  const std::size_t u = *user_at;
  const std::int64_t user = world.programs[u].id;

  SQLite::Statement rows(db, "SELECT recruit_id, program_id, gain, busted FROM recruit_pitches WHERE year = ?1 AND week = ?2");
  rows.bind(1, row.year);
  rows.bind(2, week);
  std::unordered_map<std::int64_t, std::vector<WeekPitch>> by_recruit;
  std::uint32_t pitches = 0, busts = 0;
  std::int32_t gained = 0;
  while (rows.executeStep()) {
    const std::int64_t recruit = column_i64(rows, 0);
    const std::int64_t program = column_i64(rows, 1);
    const auto gain = static_cast<std::int32_t>(column_i64(rows, 2));
    // Rows of rivals are stored as well, because their gains must be undone too. The counters
    // below the next check are for the user's pitches alone.
    by_recruit[recruit].push_back({program, gain});
    if (program != user) continue;
    ++pitches;
    gained += gain;
    if (column_i64(rows, 3) != 0) ++busts;
  }

  const auto favorites = load_favorites(db);
  const std::size_t programs = world.programs.size();
  std::vector<std::int32_t> after(programs), before(programs);
  std::unordered_map<std::size_t, std::uint32_t> rival_count;
  std::uint32_t targets = 0, leading_before = 0, leading_after = 0;
  std::vector<WeekMove> moves;
  for (std::size_t i = 0; i < world.recruits.size(); ++i) {
    const engine::ClassRecruit& r = world.recruits[i];
    // The gains in the world aren't limited to the reported week, so a recruit he pitched earlier
    // still counts as a target.
    if (favorites.count(r.id) == 0 && world.pitch_gains.count({r.id, user}) == 0) continue;
    ++targets;
    for (std::size_t p = 0; p < programs; ++p) after[p] = world.interest_at(i, p);
    before = after;
    if (const auto found = by_recruit.find(r.id); found != by_recruit.end()) {
      for (const WeekPitch& w : found->second) {
        const auto p = world.program_index(w.program);
        if (!p) continue;
        // Several pitches by one program are taken off one after the other: interest 60 now with
        // gains of 5 and 3 gives 52 before. Programs that aren't in the world were skipped above.
        before[*p] -= w.gain;
        if (w.program != user) ++rival_count[*p];
      }
    }
    // Depends on the seed and the recruit alone, so it is worked out once and shared by the key of
    // each program.
    const std::uint64_t h = engine::preference_recruit_hash(world.seed, r.id);
    // Lists the programs whose key is strictly above the user's, so an equal key doesn't put one
    // ahead. The indexes come out ascending, which the binary searches below need.
    auto ahead_of = [&](const std::vector<std::int32_t>& interest) {
      const std::int64_t mine = engine::preference_key_of(h, user, interest[u]);
      std::vector<std::size_t> ahead;
      for (std::size_t p = 0; p < programs; ++p)
        if (p != u && engine::preference_key_of(h, world.programs[p].id, interest[p]) > mine) ahead.push_back(p);
      return ahead;
    };
    const std::vector<std::size_t> was = ahead_of(before);
    const std::vector<std::size_t> now_ahead = ahead_of(after);
    if (was.empty()) ++leading_before;
    if (now_ahead.empty()) ++leading_after;
    // Compares who is ahead and not just how many: with {2} before and {5} after he is second both
    // times, yet he passed one program and was passed by another.
    if (was == now_ahead) continue;

    WeekMove m{&r, was.size() + 1, now_ahead.size() + 1, {}, 0};
    for (std::size_t p : now_ahead)
      if (!std::binary_search(was.begin(), was.end(), p)) m.passed_by.push_back(p);
    for (std::size_t p : was)
      if (!std::binary_search(now_ahead.begin(), now_ahead.end(), p)) ++m.passed;
    // Sorted by present key before the cut, so if five programs passed him, the three now
    // strongest are named.
    std::stable_sort(m.passed_by.begin(), m.passed_by.end(), [&](std::size_t a, std::size_t b) {
      return engine::preference_key_of(h, world.programs[a].id, after[a]) >
             engine::preference_key_of(h, world.programs[b].id, after[b]);
    });
    if (m.passed_by.size() > kPassedByShown) m.passed_by.resize(kPassedByShown);
    moves.push_back(std::move(m));
  }
  // Grouped by kind of move, then more stars, then the better new place; full ties keep the order
  // of the world's recruits.
  std::stable_sort(moves.begin(), moves.end(), [](const WeekMove& a, const WeekMove& b) {
    if (move_kind(a) != move_kind(b)) return move_kind(a) < move_kind(b);
    if (a.recruit->stars != b.recruit->stars) return a.recruit->stars > b.recruit->stars;
    return a.after < b.after;
  });

  std::uint32_t rival_pitches = 0;
  std::vector<std::pair<std::size_t, std::uint32_t>> rivals(rival_count.begin(), rival_count.end());
  // Summed over the full list, so the total can be higher than the pitches of the rivals shown.
  for (const auto& [program, count] : rivals) rival_pitches += count;
  // The list comes from an unordered map, so the order needs a last tie-break. Two rivals with
  // equal counts and the same school name are settled by program index.
  std::sort(rivals.begin(), rivals.end(), [&](const auto& a, const auto& b) {
    if (a.second != b.second) return a.second > b.second;
    if (world.programs[a.first].school != world.programs[b.first].school)
      return world.programs[a.first].school < world.programs[b.first].school;
    return a.first < b.first;
  });

  auto badge = [&](std::size_t p) {
    json::object o;
    o["school"] = world.programs[p].school;
    o["colors"] = serialize_colors(world.programs[p].colors);
    return o;
  };
  json::array move_list;
  for (const WeekMove& m : moves) {
    json::object o;
    o["recruit_id"] = m.recruit->id;
    o["name"] = m.recruit->name();
    serialize_position_entry(o, "position", m.recruit->position);
    o["stars"] = m.recruit->stars;
    o["before"] = m.before;
    o["after"] = m.after;
    json::array passed_by;
    for (std::size_t p : m.passed_by) passed_by.push_back(badge(p));
    o["passed_by"] = std::move(passed_by);
    o["passed"] = m.passed;
    move_list.push_back(std::move(o));
  }
  json::array rival_list;
  for (std::size_t i = 0; i < rivals.size() && i < kRivalsShown; ++i) {
    json::object o = badge(rivals[i].first);
    o["pitches"] = rivals[i].second;
    rival_list.push_back(std::move(o));
  }

  json::object report;
  report["week"] = week;
  report["targets"] = targets;
  report["leading_before"] = leading_before;
  report["leading_after"] = leading_after;
  // Open slots are those of the world now, unlike the pitch totals, which belong to the reported
  // week.
  report["open_slots"] = engine::open_roster_slots(world.programs[u]);
  report["pitches"] = pitches;
  report["gained"] = gained;
  report["busts"] = busts;
  report["moves"] = std::move(move_list);
  report["rivals"] = std::move(rival_list);
  report["rival_pitches"] = rival_pitches;
  return report;
}

}  // namespace hm::app
