/*
 * Adds generated players to a loaded roster that is short of hitters or pitchers, both in the save
 * and in the copy held in memory. The roster is reduced to counts per listed position, a trial
 * copy of those counts tells how many players are missing, and the generator then fills that many.
 * Each player is inserted before being appended, because the row id becomes the id of the new
 * hitter or pitcher. A roster that can already play returns before any query or random draw.
 */
#include "app/season/roster_topup.hpp"

#include <string>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/recruiting/insert_generated_players.hpp"
#include "app/save/columns.hpp"
#include "app/services/app_log.hpp"
#include "engine/position.hpp"
#include "engine/rng.hpp"
#include "engine/world/roster_fill.hpp"
#include "engine/world/world_data.hpp"

namespace hm::app {

namespace {

constexpr std::size_t kLineupHitters = 9;

// The same test as can_field_team, made on counts so that it also works for a trial roster with no
// player objects. It relies on the hitter positions taking the first indexes of the array.
bool fields_team(const engine::PositionCounts& counts) {
  std::int32_t hitters = 0;
  for (std::size_t p = 0; p < engine::kHitterPositionCount; ++p) hitters += counts[p];
  const std::int32_t pitchers = counts[engine::index_of(engine::Position::SP)] +
                                counts[engine::index_of(engine::Position::RP)];
  return hitters >= static_cast<std::int32_t>(kLineupHitters) && pitchers >= 1;
}

// The fewest new players, placed where the roster needs them most, that field a team.
std::size_t walk_ons_needed(const engine::PositionCounts& counts) {
  // Adds one place at a time to a copy, relying on choose_fill_positions to count its pick there.
  // Eight hitters and no pitcher need at least two rounds; a pick that lands on a side already
  // full counts too, so n can exceed the bare shortfall.
  std::size_t n = 0;
  engine::PositionCounts trial = counts;
  while (!fields_team(trial)) {
    engine::choose_fill_positions(trial, 1);
    ++n;
  }
  return n;
}

}  // namespace

bool can_field_team(const engine::GameRoster& roster) {
  return roster.hitters.size() >= kLineupHitters && !roster.pitchers.empty();
}

void top_up_roster(SQLite::Database& db, std::int64_t seed, std::int64_t year, std::int32_t day,
                   std::int64_t program, engine::GameRoster& roster) {
  if (can_field_team(roster)) return;
  engine::PositionCounts counts{};
  for (const engine::Hitter& h : roster.hitters) ++counts[engine::index_of(h.listed)];
  for (const engine::Pitcher& p : roster.pitchers) ++counts[engine::index_of(p.listed)];
  const std::size_t n = walk_ons_needed(counts);

  SQLite::Statement home(db, "SELECT prestige, lat, lon FROM programs WHERE id = ?1");
  home.bind(1, program);
  // A program id without a row throws here, before any player is inserted.
  if (!home.executeStep()) throw SQLite::Exception(kNoRowsText);
  const auto prestige = static_cast<std::int8_t>(column_i64(home, 0));
  const double lat = home.getColumn(1).getDouble();
  const double lon = home.getColumn(2).getDouble();

  const engine::WorldData& world = engine::shared_world_data();
  // The seed depends on nothing drawn earlier, so the order in which programs are topped up does
  // not change who a program gets.
  engine::Rng rng(engine::seed_hash(static_cast<std::uint64_t>(seed), engine::tags::walk_ons,
                                    year, program, day));
  // Freshmen of the 2030 season belong to the high school class of 2029.
  const auto hs_class = static_cast<std::int32_t>(year - 1);
  const std::vector<engine::Player> players =
      engine::fill_roster(world, counts, n, prestige, lat, lon, hs_class, rng);

  PlayerInserter inserter(db);
  for (const engine::Player& p : players) {
    const bool pitcher = engine::is_pitcher_position(p.position);
    const std::int64_t id = inserter.insert(program, "rostered", p);
    // New ids are the highest, so the roster's id order and every index into it hold.
    if (pitcher) {
      engine::Pitcher q;
      q.id = id;
      q.listed = p.position;
      q.throws = p.throws;
      // Generated ratings are ten times the scale of the game roster: 655 becomes 65.5.
      for (std::size_t i = 0; i < q.ratings.size(); ++i) q.ratings[i] = p.ratings[i] / 10.0;
      roster.pitchers.push_back(q);
    } else {
      engine::Hitter h;
      h.id = id;
      h.listed = p.position;
      h.bats = p.bats;
      for (std::size_t i = 0; i < h.ratings.size(); ++i) h.ratings[i] = p.ratings[i] / 10.0;
      roster.hitters.push_back(h);
    }
  }
  write_app_log("walk-ons: program " + std::to_string(program) + " took on " +
                std::to_string(n) + " to field a team on day " + std::to_string(day));
}

}  // namespace hm::app
