/*
 * Builds the in-memory recruiting world from the save's tables and keeps one copy per open save,
 * so that later reads can share it instead of loading again. A load fills the programs first, then
 * their facilities, returning players and staffs, then the class and its pitch gains, and derives
 * the interest table last from all of these. The kept copy is valid only while its write stamp
 * equals the save's current one. Readers share it as const; a step that writes takes it out of the
 * slot, changes it along with the tables and hands it back under the new stamp. A second,
 * process-wide cache holds the part of interest that pitches do not change.
 */
#include "app/recruiting/recruiting_world_loader.hpp"

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/budget/facility_rows.hpp"
#include "app/db/kept_place.hpp"
#include "app/db/write_watch.hpp"
#include "app/save/column_values.hpp"
#include "app/lib/app_error.hpp"
#include "app/recruiting/parallel_parts.hpp"
#include "app/save/columns.hpp"
#include "app/save/game_row.hpp"
#include "app/save/read_ratings.hpp"
#include "engine/development/development_factors.hpp"
#include "engine/ratings.hpp"
#include "engine/recruiting/interest.hpp"

namespace hm::app {

namespace {

constexpr const char* kDefaultColor = "#5a5f66";
// Room for a full class, so a load does not move the recruits as the list grows.
constexpr std::size_t kClassReserve = 4096;

// Hitting columns come before pitching columns, and queries append them last, so read_ratings
// needs only the index of the first one: 2 in the depth query, 11 in load_class.
std::string rating_columns() {
  return std::string(engine::hitting_columns) + ", " + std::string(engine::pitching_columns);
}

// An unknown text ends the load instead of falling back to some position, because the result picks
// the rating formula and the ovr_by_position list.
engine::Position read_position(SQLite::Statement& row, int column) {
  const std::string text = column_text(row, column);
  const auto p = engine::parse_position(text);
  if (!p) throw AppError::damaged(engine::unknown_position_text(text));
  return *p;
}

// The first clubhouse row decides, with its level adjusted for age; a program without one scores
// 0.
std::int32_t clubhouse_score(const std::vector<engine::FacilityRow>& levels) {
  for (const engine::FacilityRow& f : levels)
    if (f.kind == engine::FacilityKind::clubhouse) return engine::effective_facility_level(f.level, f.age);
  return 0;
}

// The stamp and the world are replaced together, so a world is never judged by another world's
// stamp.
struct KeptWorld {
  WriteStamp stamp;
  std::shared_ptr<const engine::RecruitingWorld> world;
  // Signing day's picture after the stored waves, from the step that kept the world; only
  // a step that takes the world takes it.
  std::optional<engine::CommitmentPicture> picture;
};

// The open save's kept world, in its slots. `loading` lets one read load it while the
// others that want it wait and then find it kept.
struct KeptWorldSlot {
  // Guards `kept` and is held just for a lookup, a move or an assignment, never during a load.
  std::mutex mutex;
  std::optional<KeptWorld> kept;
  // Held for a whole load and taken before `mutex`, never while `mutex` is held; the reverse order
  // could deadlock two readers.
  std::mutex loading;
};

// The caller gets its own share of the world, which stays valid even if the slot is emptied or
// refilled right after.
std::shared_ptr<const engine::RecruitingWorld> kept_matching(KeptWorldSlot& slot, const WriteStamp& stamp) {
  std::lock_guard<std::mutex> lock(slot.mutex);
  if (slot.kept && slot.kept->stamp == stamp) return slot.kept->world;
  return nullptr;
}

// What the fixed interest parts are made of: the seed, and each recruit's and each
// program's id, place and state, in table order.
struct FixedPartsKey {
  // Coordinates are compared exactly, so the smallest move of a home or campus makes the table
  // anew.
  struct Place {
    std::int64_t id;
    double lat;
    double lon;
    std::string state;
    bool operator==(const Place&) const = default;
  };
  // Members are compared in this order, so a different seed settles the answer before the long
  // lists are walked.
  std::int64_t seed = 0;
  std::vector<Place> recruits;
  std::vector<Place> programs;
  bool operator==(const FixedPartsKey&) const = default;

  explicit FixedPartsKey(const engine::RecruitingWorld& world) : seed(world.seed) {
    recruits.reserve(world.recruits.size());
    for (const engine::ClassRecruit& r : world.recruits) recruits.push_back({r.id, r.home_lat, r.home_lon, r.home_state});
    programs.reserve(world.programs.size());
    for (const engine::RecruitingProgram& p : world.programs) programs.push_back({p.id, p.lat, p.lon, p.state});
  }
};

// The table is stored row by row: one row per recruit, one column per program, both in the key's
// order.
struct FixedParts {
  FixedPartsKey key;
  std::vector<std::int32_t> table;
};

// engine::fixed_interest_parts, its rows made a run of recruits per thread.
std::vector<std::int32_t> fixed_parts_in_parts(const engine::RecruitingWorld& world) {
  const std::span<const engine::ClassRecruit> recruits = world.recruits;
  const std::size_t width = world.programs.size();
  std::vector<std::int32_t> table(recruits.size() * width);
  // Each part writes its own rows, so the threads share the table without a lock. With 300
  // programs, a part that starts at recruit 256 writes from index 256 * 300 = 76,800.
  run_in_parts(recruits.size(), 256, [&](std::size_t first, std::size_t last) {
    const std::vector<std::int32_t> rows =
        engine::fixed_interest_parts(recruits.subspan(first, last - first), world.programs, world.seed);
    std::copy(rows.begin(), rows.end(), table.begin() + static_cast<std::ptrdiff_t>(first * width));
  });
  return table;
}

// The fixed parts of the last class loaded, kept for the next load: through a recruiting
// year every load asks for the same class and programs, and the distances behind them are
// the costliest part of a load. Any other class, seed or campus makes the table anew.
std::shared_ptr<const FixedParts> fixed_parts_for(const engine::RecruitingWorld& world) {
  // These statics serve every save in the process; the key, not the connection, decides whether
  // the table fits.
  static std::mutex mutex;
  static std::shared_ptr<const FixedParts> last;
  FixedPartsKey key(world);
  {
    std::lock_guard<std::mutex> lock(mutex);
    if (last && last->key == key) return last;
  }
  // The table is made outside the lock. Two threads that miss together both make one, with equal
  // contents for equal keys, and the later one stays in `last`; earlier callers keep theirs
  // through the shared pointer.
  auto made = std::make_shared<const FixedParts>(FixedParts{std::move(key), fixed_parts_in_parts(world)});
  std::lock_guard<std::mutex> lock(mutex);
  last = made;
  return made;
}

}  // namespace

engine::Colors read_school_colors(SQLite::Statement& row, int first) {
  auto color = [&](int i) { return column_optional_text(row, i).value_or(kDefaultColor); };
  return {color(first), color(first + 1)};
}

engine::RecruitingProgram load_program_row(SQLite::Statement& row) {
  engine::RecruitingProgram p;
  p.id = column_i64(row, 0);
  p.school = column_text(row, 1);
  p.prestige = column_i64(row, 2);
  p.lat = row.getColumn(3).getDouble();
  p.lon = row.getColumn(4).getDouble();
  p.state = column_text(row, 5);
  p.roster_limit = column_i64(row, 6);
  p.colors = read_school_colors(row, 7);
  return p;
}

std::vector<engine::ClassRecruit> load_class(SQLite::Database& db, std::int64_t year) {
  // A program counts only once the player is rostered; for any other status the CASE gives NULL
  // and rostered_program stays empty.
  SQLite::Statement rows(db,
                         "SELECT id, first_name, last_name, position, hometown, home_state, home_lat, "
                         "home_lon, stars, potential, CASE WHEN status = 'rostered' THEN program_id END, " +
                             rating_columns() +
                             " FROM players WHERE hs_class = ?1 AND stars IS NOT NULL");
  rows.bind(1, year);
  std::vector<engine::ClassRecruit> out;
  out.reserve(kClassReserve);
  while (rows.executeStep()) {
    engine::ClassRecruit& r = out.emplace_back();
    r.id = column_i64(rows, 0);
    r.first_name = column_text(rows, 1);
    r.last_name = column_text(rows, 2);
    r.position = read_position(rows, 3);
    r.hometown = column_text(rows, 4);
    r.home_state = column_text(rows, 5);
    r.home_lat = rows.getColumn(6).getDouble();
    r.home_lon = rows.getColumn(7).getDouble();
    // Clamped before the cast, which would otherwise wrap: 300 stars would turn into 44 instead of
    // 255.
    r.stars = static_cast<std::uint8_t>(std::clamp<std::int64_t>(column_i64(rows, 8), 0, 255));
    r.potential = column_optional_text(rows, 9).value_or("");
    r.rostered_program = column_optional_i64(rows, 10);
    // The position must already be set here, since both the ratings and the overall depend on it.
    r.ratings = read_ratings(rows, 11, r.position);
    r.ovr = engine::overall_rating(r.position, r.ratings);
  }
  // Sorted here rather than by the query, whose sorter would carry every rating column.
  if (!std::is_sorted(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.id < b.id; }))
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
  return out;
}

namespace {

// The game row's part of the world and every program, its lists empty.
engine::RecruitingWorld load_world_frame(SQLite::Database& db, const GameRow& row) {
  engine::RecruitingWorld world;
  world.user_program_id = row.user_program_id;
  world.seed = row.seed;
  world.year = row.year;
  world.phase = row.phase;
  // The order by id fixes the column order of the interest table and lets FixedPartsKey match from
  // one load to the next.
  SQLite::Statement programs(db,
                             "SELECT id, school, prestige, lat, lon, state, roster_limit, primary_color, "
                             "secondary_color FROM programs ORDER BY id");
  while (programs.executeStep()) world.programs.push_back(load_program_row(programs));
  return world;
}

}  // namespace

engine::RecruitingWorld load_class_world(SQLite::Database& db) {
  const GameRow row = load_game_row(db);
  engine::RecruitingWorld world = load_world_frame(db, row);
  world.recruits = load_class(db, row.year);
  return world;
}

// The steps depend on each other: programs must exist before players and coaches are attached, and
// interest needs the finished class, programs and gains.
engine::RecruitingWorld load_recruiting_world(SQLite::Database& db) {
  const GameRow row = load_game_row(db);
  engine::RecruitingWorld world = load_world_frame(db, row);
  // Maps ids to positions rather than pointers; it holds because the program list neither grows
  // nor is reordered after this.
  std::unordered_map<std::int64_t, std::size_t> index;
  index.reserve(world.programs.size());
  for (std::size_t i = 0; i < world.programs.size(); ++i) index.emplace(world.programs[i].id, i);
  auto program_at = [&](std::int64_t id) -> engine::RecruitingProgram& {
    const auto it = index.find(id);
    if (it == index.end()) throw AppError::database("no program " + std::to_string(id));
    return world.programs[it->second];
  };

  // A facility row for an unknown program is passed over, whereas a player or coach of an unknown
  // program ends the load through program_at.
  for (const auto& [program, levels] : load_facility_levels(db, row.year)) {
    const auto it = index.find(program);
    if (it != index.end()) world.programs[it->second].facility_score = clubhouse_score(levels);
  }

  // Only classes before this year's count as returning players; this year's signees are rostered
  // too, but come in through load_class with rostered_program set.
  SQLite::Statement depth(db, "SELECT program_id, position, " + rating_columns() +
                                  " FROM players WHERE status = 'rostered' AND hs_class < ?1");
  depth.bind(1, row.year);
  while (depth.executeStep()) {
    const engine::Position position = read_position(depth, 1);
    const engine::Ratings ratings = read_ratings(depth, 2, position);
    program_at(column_i64(depth, 0)).ovr_by_position[engine::index_of(position)].push_back(
        engine::overall_rating(position, ratings));
  }
  // The depth query has no order, so each position's overalls are sorted best first once all rows
  // are in.
  for (engine::RecruitingProgram& p : world.programs)
    for (auto& list : p.ovr_by_position) std::sort(list.begin(), list.end(), std::greater<>());

  // The comparison yields 0 for any other role and 1 for an assistant, so the head coach comes
  // before his assistants. staff_pitch_slots relies on this, as it gives the budget bonus to the
  // first coach in the list.
  SQLite::Statement coaches(db,
                            "SELECT id, program_id, recruiting FROM coaches WHERE program_id IS NOT NULL "
                            "ORDER BY role = 'assistant', id");
  while (coaches.executeStep()) {
    const auto rating = static_cast<std::uint8_t>(std::clamp<std::int64_t>(column_i64(coaches, 2), 0, 100));
    program_at(column_i64(coaches, 1)).coaches.push_back({column_i64(coaches, 0), rating});
  }

  world.recruits = load_class(db, row.year);

  // One entry per recruit and program with a pitch this year, holding the summed gain: pitches
  // worth 3 and 5 become a single 8. Pairs without pitches have no entry.
  SQLite::Statement gains(db,
                          "SELECT recruit_id, program_id, SUM(gain) FROM recruit_pitches WHERE year = ?1 "
                          "GROUP BY 1, 2");
  gains.bind(1, row.year);
  while (gains.executeStep())
    world.pitch_gains[{column_i64(gains, 0), column_i64(gains, 1)}] = season_columns::i32(gains, 2);

  // A new pitch changes the gains but not the fixed parts, so after a week only the cheaper
  // baseline step has to be redone.
  const std::shared_ptr<const FixedParts> fixed = fixed_parts_for(world);
  world.interest = engine::baseline_interest(fixed->table, world.recruits, world.programs, world.pitch_gains);
  return world;
}

// Looks for a kept world twice, before and after waiting for the loading lock, so that readers
// arriving together cause one load.
std::shared_ptr<const engine::RecruitingWorld> kept_recruiting_world(SQLite::Database& db) {
  const KeptPlace place = kept_tables_place(db);
  const std::optional<WriteStamp> before = place.stamp;
  // Without a stamp nothing could tell later whether the world is still current, so it is loaded
  // for this caller and not kept.
  if (!before) return std::make_shared<const engine::RecruitingWorld>(load_recruiting_world(db));
  KeptWorldSlot& slot = place.slots->get<KeptWorldSlot>();
  if (auto kept = kept_matching(slot, *before)) return kept;
  std::lock_guard<std::mutex> loading(slot.loading);
  if (auto kept = kept_matching(slot, *before)) return kept;
  // The object itself is made non-const although the pointer is const;
  // take_recruiting_world_and_picture may move out of it, which would be undefined for a const
  // object.
  std::shared_ptr<const engine::RecruitingWorld> world = std::make_shared<engine::RecruitingWorld>(load_recruiting_world(db));
  // The stamp is read again because a write may have landed during the load. The caller still gets
  // the world then, but it is not kept under a stamp it might not match.
  if (kept_tables_place(db).stamp == before) {
    std::lock_guard<std::mutex> lock(slot.mutex);
    slot.kept = KeptWorld{*before, world, std::nullopt};
  }
  return world;
}

std::shared_ptr<const engine::RecruitingWorld> kept_recruiting_world_if_any(SQLite::Database& db) {
  const KeptPlace place = kept_tables_place(db);
  if (!place.stamp) return nullptr;
  return kept_matching(place.slots->get<KeptWorldSlot>(), *place.stamp);
}

// Gives the caller a world it may change freely, and leaves the slot empty so that no reader finds
// the world while the step is changing it.
TakenWorld take_recruiting_world_and_picture(SQLite::Database& db) {
  const KeptPlace place = kept_tables_place(db);
  if (!place.stamp) return {load_recruiting_world(db), std::nullopt};
  KeptWorldSlot& slot = place.slots->get<KeptWorldSlot>();
  std::shared_ptr<const engine::RecruitingWorld> kept;
  std::optional<engine::CommitmentPicture> picture;
  {
    std::lock_guard<std::mutex> lock(slot.mutex);
    if (slot.kept && slot.kept->stamp == *place.stamp) {
      kept = std::move(slot.kept->world);
      picture = std::move(slot.kept->picture);
    }
    // Emptied even when the stamp did not match, since an outdated world would only take up
    // memory.
    slot.kept.reset();
  }
  if (!kept) return {load_recruiting_world(db), std::nullopt};
  // Out of the slot and held nowhere else, the world is this call's alone: kept worlds are
  // made as mutable objects, so it may be moved from.
  if (kept.use_count() == 1) return {std::move(const_cast<engine::RecruitingWorld&>(*kept)), std::move(picture)};
  // A reader still shares the world, so it must be copied; the picture was held by the slot alone
  // and can be moved in either case.
  return {*kept, std::move(picture)};
}

engine::RecruitingWorld take_recruiting_world(SQLite::Database& db) {
  return std::move(take_recruiting_world_and_picture(db).world);
}

void keep_recruiting_world(SQLite::Database& db, engine::RecruitingWorld world,
                           std::optional<engine::CommitmentPicture> picture) {
  // The stamp is read now, after the caller's writes, so it stands for the tables that `world`
  // already reflects. With no stamp the call does nothing, and the next reader loads afresh.
  const KeptPlace place = kept_tables_place(db);
  if (!place.stamp) return;
  KeptWorldSlot& slot = place.slots->get<KeptWorldSlot>();
  // Boxed before the lock is taken, so readers do not wait for the move; made non-const for the
  // same reason as in kept_recruiting_world.
  std::shared_ptr<const engine::RecruitingWorld> kept = std::make_shared<engine::RecruitingWorld>(std::move(world));
  std::lock_guard<std::mutex> lock(slot.mutex);
  slot.kept = KeptWorld{*place.stamp, std::move(kept), std::move(picture)};
}

}  // namespace hm::app
