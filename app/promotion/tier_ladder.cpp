/*
 * Reads the conferences that have a tier in ascending order and turns that order into rungs, so a
 * rung is a place in the list and not the stored tier number.
 */
#include "app/promotion/tier_ladder.hpp"

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/save/columns.hpp"

namespace hm::app {

std::vector<std::int64_t> tiered_conference_ids(SQLite::Database& db) {
  SQLite::Statement st(db, "SELECT id FROM conferences WHERE tier IS NOT NULL ORDER BY tier");
  std::vector<std::int64_t> ids;
  while (st.executeStep()) ids.push_back(column_i64(st, 0));
  return ids;
}

std::unordered_map<std::int64_t, std::size_t> tier_index_by_conference(SQLite::Database& db) {
  const std::vector<std::int64_t> ladder = tiered_conference_ids(db);
  std::unordered_map<std::int64_t, std::size_t> index;
  index.reserve(ladder.size());
  // Tiers 1, 2 and 4 give rungs 0, 1 and 2: gaps in the stored numbers close up.
  for (std::size_t i = 0; i < ladder.size(); ++i) index.emplace(ladder[i], i);
  return index;
}

}  // namespace hm::app
