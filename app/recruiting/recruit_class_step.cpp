#include "app/recruiting/recruit_class_step.hpp"

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/recruiting/insert_generated_players.hpp"
#include "app/recruiting/store_class_ranks.hpp"
#include "app/save/columns.hpp"
#include "engine/recruiting/recruit_class.hpp"
#include "engine/world/world_data.hpp"

namespace hm::app {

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

  PlayerInserter inserter(db);
  SQLite::Statement stars(db, "UPDATE players SET stars = ?1 WHERE id = ?2");
  for (const engine::GeneratedRecruit& r : recruits) {
    const std::int64_t id = inserter.insert(std::nullopt, "recruit", r.player);
    stars.bind(1, static_cast<int>(r.stars));
    stars.bind(2, id);
    stars.exec();
    stars.reset();
  }
  store_class_ranks(db, seed, year);
  db.exec("UPDATE game SET recruiting_week = 1, signing_wave = 0 WHERE id = 1");
}

}  // namespace hm::app
