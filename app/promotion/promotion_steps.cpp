/*
 * Turns a year's final conference ranks into promotions rows, and those rows later into new
 * conference ids on the programs. Deciding leaves programs untouched, so a program keeps its old
 * conference until the moves are applied for the same year; applied before they are decided, they
 * change nothing. Between the two queries of the decision, conferences are handled as indexes into
 * the ladder, top first.
 */
#include "app/promotion/promotion_steps.hpp"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/db/run_statement.hpp"
#include "app/promotion/tier_ladder.hpp"
#include "app/save/columns.hpp"
#include "app/save/rules_store.hpp"
#include "engine/promotion/promotion_moves.hpp"

namespace hm::app {

std::vector<std::vector<std::int64_t>> ranked_tier_programs(
    const std::vector<std::int64_t>& ladder,
    std::unordered_map<std::int64_t, std::vector<std::pair<std::int64_t, std::int64_t>>> by_conference) {
  std::vector<std::vector<std::int64_t>> rungs;
  rungs.reserve(ladder.size());
  for (std::int64_t conference : ladder) {
    // A conference without rows gets an empty list here and still adds a rung, which keeps rung i
    // lined up with ladder[i].
    auto& rows = by_conference[conference];
    // Pairs compare by rank, then program id: (2, 40), (1, 77), (2, 15) come out as 77, 15, 40.
    std::sort(rows.begin(), rows.end());
    std::vector<std::int64_t>& rung = rungs.emplace_back();
    for (const auto& [rank, program] : rows) rung.push_back(program);
  }
  return rungs;
}

void decide_promotions(SQLite::Database& db, std::int64_t year) {
  const std::size_t k = load_rules(db).promotion;
  const std::vector<std::int64_t> ladder = tiered_conference_ids(db);
  if (k == 0 || ladder.size() < 2) return;
  std::unordered_map<std::int64_t, std::vector<std::pair<std::int64_t, std::int64_t>>> by_conference;
  {
    SQLite::Statement q(db, "SELECT conference_id, conf_rank, program_id FROM seasons WHERE year = ?1");
    q.bind(1, year);
    while (q.executeStep()) by_conference[column_i64(q, 0)].emplace_back(column_i64(q, 1), column_i64(q, 2));
  }
  const auto moves = engine::promotion_moves(ranked_tier_programs(ladder, std::move(by_conference)), k);
  SQLite::Statement insert(db,
                           "INSERT INTO promotions (year, program_id, from_conference_id, to_conference_id) "
                           "VALUES (?1, ?2, ?3, ?4)");
  // A move's from and to are rung indexes, turned back into conference ids through the same
  // ladder.
  for (const engine::PromotionMove& m : moves) run_statement(insert, year, m.program_id, ladder[m.from], ladder[m.to]);
}

void apply_promotions(SQLite::Database& db, std::int64_t year) {
  // The outer WHERE is needed: without it the subquery would give NULL for every program that
  // isn't moving and wipe its conference.
  SQLite::Statement q(db,
                      "UPDATE programs SET conference_id = (SELECT m.to_conference_id FROM promotions m\n"
                      "WHERE m.year = ?1 AND m.program_id = programs.id)\n"
                      "WHERE id IN (SELECT program_id FROM promotions WHERE year = ?1)");
  q.bind(1, year);
  q.exec();
}

}  // namespace hm::app
