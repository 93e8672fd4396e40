#include "app/recruiting/recruit_class_step.hpp"

#include <limits>
#include <string>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/recruiting/insert_generated_players.hpp"
#include "app/recruiting/store_class_ranks.hpp"
#include "app/save/columns.hpp"
#include "engine/grade.hpp"
#include "engine/ratings.hpp"
#include "engine/recruiting/recruit_class.hpp"
#include "engine/world/world_data.hpp"

namespace hm::app {

namespace {

// The recruit as the class reads him from his new row: whole-point ratings from the stored
// tenths, unsigned.
engine::ClassRecruit stored_recruit(std::int64_t id, const engine::GeneratedRecruit& r) {
  engine::ClassRecruit c;
  c.id = id;
  c.first_name = std::string(r.player.first_name);
  c.last_name = std::string(r.player.last_name);
  c.position = r.player.position;
  c.hometown = std::string(r.player.hometown);
  c.home_state = std::string(r.player.home_state);
  c.home_lat = r.player.home_lat;
  c.home_lon = r.player.home_lon;
  c.stars = r.stars;
  c.potential = std::string(engine::grade_text(r.player.potential));
  engine::Ratings tenths;
  for (const std::int32_t t : r.player.ratings) tenths.push_back(t);
  c.ratings = engine::ratings_to_points(tenths);
  c.ovr = engine::overall_rating(c.position, c.ratings);
  return c;
}

}  // namespace

void generate_recruit_class(SQLite::Database& db, std::int64_t seed, std::int64_t year) {
  // One pass over the rostered players, grouped, rather than a count per program.
  SQLite::Statement open(db,
                         "SELECT SUM(MAX(0, p.roster_limit - COALESCE(r.n, 0))) FROM programs p "
                         "LEFT JOIN (SELECT program_id, COUNT(*) AS n FROM players WHERE status = "
                         "'rostered' GROUP BY program_id) r ON r.program_id = p.id");
  if (!open.executeStep()) throw SQLite::Exception(kNoRowsText);
  // With no programs the sum is NULL, which is no count: a database error.
  const std::int64_t open_spots = column_i64(open, 0);

  const engine::WorldData& world = engine::shared_world_data();
  const std::vector<engine::GeneratedRecruit> recruits =
      engine::generate_class_recruits(world, seed, year, engine::recruit_class_size(open_spots));

  // Each recruit is stored once, with his stars and class ranks. The ranks depend on the
  // ids, which are those SQLite would give the rows in turn (one more than the largest
  // stored), so the class is ranked before it is stored.
  SQLite::Statement largest(db, "SELECT MAX(id) FROM players");
  if (!largest.executeStep()) throw SQLite::Exception(kNoRowsText);
  const std::int64_t before = largest.isColumnNull(0) ? 0 : column_i64(largest, 0);
  largest.reset();
  std::vector<engine::ClassRecruit> stored;
  stored.reserve(recruits.size());
  if (before > std::numeric_limits<std::int64_t>::max() - static_cast<std::int64_t>(recruits.size())) {
    // No room for ids in turn: SQLite picks them, and the class is ranked once stored.
    PlayerInserter inserter(db, true);
    for (const engine::GeneratedRecruit& r : recruits) {
      stored.push_back(stored_recruit(inserter.insert(std::nullopt, "recruit", r.player, r.stars), r));
    }
    store_class_ranks(db, seed, stored);
  } else {
    for (std::size_t i = 0; i < recruits.size(); ++i) {
      stored.push_back(stored_recruit(before + 1 + static_cast<std::int64_t>(i), recruits[i]));
    }
    const engine::ClassRanks ranks = engine::rank_class(seed, stored);
    PlayerInserter inserter(db, PlayerInserter::Ranked{});
    for (std::size_t i = 0; i < recruits.size(); ++i) {
      inserter.insert(stored[i].id, "recruit", recruits[i].player, recruits[i].stars,
                      {ranks.national[i], ranks.position[i], stored[i].id});
    }
  }
  db.exec("UPDATE game SET recruiting_week = 1, signing_wave = 0 WHERE id = 1");
}

}  // namespace hm::app
