/*
 * Ranks a recruit class by seed and writes the ranks to the players table, loading the class by
 * year or taking it as given.
 */
#include "app/recruiting/store_class_ranks.hpp"

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/recruiting/recruiting_world_loader.hpp"
#include "engine/recruiting/recruit_class.hpp"

namespace hm::app {

void store_class_ranks(SQLite::Database& db, std::int64_t seed, std::int64_t year) {
  store_class_ranks(db, seed, load_class(db, year));
}

void store_class_ranks(SQLite::Database& db, std::int64_t seed, std::span<const engine::ClassRecruit> recruits) {
  const engine::ClassRanks ranks = engine::rank_class(seed, recruits);
  SQLite::Statement update(db,
                           "UPDATE players SET national_rank = ?1, position_rank = ?2, "
                           "recruit_position = position WHERE id = ?3");
  // The rank lists run parallel to `recruits`, so entry i of each belongs to the recruit at i and
  // the span must not be reordered in between.
  for (std::size_t i = 0; i < recruits.size(); ++i) {
    update.bind(1, ranks.national[i]);
    update.bind(2, ranks.position[i]);
    update.bind(3, recruits[i].id);
    update.exec();
    update.reset();
  }
}

}  // namespace hm::app
