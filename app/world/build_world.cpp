/*
 * Writes a universe's conferences, programs, coaches and players into the save from a plan drawn
 * beforehand. plan_world_draws makes the plan without touching the database, taking hometown
 * tables from a batched cache, and build_planned_world stores it in one transaction before seeding
 * the initial rosters. Conference ids are handed from the first inserts to the program rows, and
 * each program's new row id to its coaches and players, so the insert order matters.
 */
#include "app/world/build_world.hpp"

#include <algorithm>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include <boost/json/serialize.hpp>
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/budget/insert_coach.hpp"
#include "app/db/transaction.hpp"
#include "app/recruiting/insert_generated_players.hpp"
#include "app/recruiting/parallel_parts.hpp"
#include "app/recruiting/seed_initial_rosters.hpp"
#include "app/universes/naming_json.hpp"
#include "engine/panic.hpp"
#include "engine/world/build_world.hpp"
#include "engine/world/hometown.hpp"
#include "engine/world/world_data.hpp"

namespace hm::app {

namespace {

std::unordered_map<std::string, std::int64_t> insert_conferences(SQLite::Database& db,
                                                                 const engine::Universe& universe) {
  std::unordered_map<std::string, std::int64_t> ids;
  SQLite::Statement insert(db, "INSERT INTO conferences (name, abbrev) VALUES (?1, ?2)");
  for (const engine::Conference& c : universe.conferences) {
    insert.bind(1, c.name);
    insert.bind(2, c.abbrev);
    insert.exec();
    insert.reset();
    // Keyed by abbreviation because that is what a program's conference field is looked up by.
    ids.emplace(c.abbrev, db.getLastInsertRowid());
  }
  return ids;
}

// Only updates: the game row with id 1 must already exist, or the statement changes nothing.
void store_universe_name(SQLite::Database& db, const engine::Universe& universe) {
  SQLite::Statement update(db, "UPDATE game SET universe = ?1, naming = ?2 WHERE id = 1");
  update.bind(1, universe.name);
  update.bind(2, boost::json::serialize(serialize_naming(universe.naming)));
  update.exec();
}

constexpr std::size_t kHometownBatch = 32;

// The programs' hometown tables made a batch at a time across a few threads, so only one
// batch is held at once.
class BatchedHometowns {
 public:
  BatchedHometowns(const engine::WorldData& world, const engine::Universe& universe)
      : world_(world), universe_(universe) {}

  // The returned reference holds only until a call that refills the batch. Asked in rising order,
  // 70 programs are made as 0 to 31, 32 to 63 and 64 to 69; jumping back to an earlier batch
  // computes its tables again. The index must be below the program count, as the subtraction in
  // fill_from is unsigned.
  const engine::CumulativeWeights& operator()(std::size_t program) {
    if (program < first_ || program >= first_ + tables_.size()) fill_from(program);
    return tables_[program - first_];
  }

 private:
  void fill_from(std::size_t first) {
    first_ = first;
    tables_.assign(std::min(kHometownBatch, universe_.programs.size() - first), {});
    // first_ and the table count are set before the parts start. Each index writes only its own
    // table, so the parts need no lock.
    run_in_parts(tables_.size(), 4, [&](std::size_t from, std::size_t to) {
      for (std::size_t i = from; i < to; ++i) {
        const engine::Program& p = universe_.programs[first_ + i];
        tables_[i] = engine::hometown_weights(world_, p.lat, p.lon);
      }
    });
  }

  const engine::WorldData& world_;
  const engine::Universe& universe_;
  std::size_t first_ = 0;
  std::vector<engine::CumulativeWeights> tables_;
};

}  // namespace

engine::WorldPlan plan_world_draws(const engine::Universe& universe, std::int64_t seed, std::int32_t year) {
  const engine::WorldData& world = engine::shared_world_data();
  BatchedHometowns hometowns(world, universe);
  // std::ref makes the planner use this one object, where a copy would carry its own tables. The
  // cast keeps a negative seed well defined: -1 becomes the largest 64-bit value.
  return engine::plan_world(world, universe, static_cast<std::uint64_t>(seed), year, std::ref(hometowns));
}

void build_world(SQLite::Database& db, const engine::Universe& universe, std::int64_t seed,
                 std::int32_t year) {
  // Every draw happens here, before the first write.
  build_planned_world(db, universe, plan_world_draws(universe, seed, year), seed, year);
}

// The plan's programs are matched to the universe's by index, so a plan drawn from another
// universe would put people at the wrong schools.
void build_planned_world(SQLite::Database& db, const engine::Universe& universe, const engine::WorldPlan& plan,
                         std::int64_t seed, std::int32_t year) {
  Transaction tx(db);
  const auto conference_ids = insert_conferences(db, universe);
  store_universe_name(db, universe);

  SQLite::Statement program_insert(
      db,
      "INSERT INTO programs (conference_id, school, nickname, city, state, lat, lon, prestige, "
      "roster_limit, primary_color, secondary_color) "
      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)");
  CoachInserter coaches(db);
  PlayerInserter players(db);
  for (std::size_t i = 0; i < universe.programs.size(); ++i) {
    const engine::Program& p = universe.programs[i];
    const auto conference = conference_ids.find(p.conference);
    HM_ASSERT(conference != conference_ids.end(), "a checked universe's programs name its conferences");
    program_insert.bind(1, conference->second);
    program_insert.bind(2, p.school);
    program_insert.bind(3, p.nickname);
    program_insert.bind(4, p.city);
    program_insert.bind(5, p.state);
    program_insert.bind(6, p.lat);
    program_insert.bind(7, p.lon);
    program_insert.bind(8, static_cast<int>(p.prestige));
    program_insert.bind(9, engine::kWorldRosterLimit);
    program_insert.bind(10, p.primary);
    program_insert.bind(11, p.secondary);
    program_insert.exec();
    program_insert.reset();
    // Read before any coach or player is inserted, because their inserts would change the last row
    // id.
    const std::int64_t program_id = db.getLastInsertRowid();

    const engine::ProgramPlan& people = plan.programs[i];
    for (const engine::Coach& coach : people.staff) coaches.insert(program_id, coach, year, true);
    for (const engine::Player& player : people.roster) players.insert(program_id, "rostered", player);
  }
  // Free agents are stored with no program id.
  for (const engine::Coach& coach : plan.free_agents) coaches.insert(std::nullopt, coach, year, true);
  tx.commit();

  // Runs after the commit, so the programs, staff and library players are already stored when it
  // starts.
  seed_initial_rosters(db, seed, year);
}

}  // namespace hm::app
