/*
 * Turns a year's commitments into class ranks: it sums engine::class_points over the committed
 * recruits' national ranks, then sorts every program by its sum and numbers the order from 1. The
 * prepared statements and the program id list belong to the ClassRanking object, so ranking
 * several years on one object reads the programs table once, and a program added after that first
 * read is not ranked by it.
 */
#include "app/season_state/class_points_ranking.hpp"

#include <algorithm>
#include <compare>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/save/columns.hpp"
#include "engine/recruiting/recruit_class.hpp"

namespace hm::app {

ClassRanking::ClassRanking(SQLite::Database& db)
    : commitments_(db,
                   "SELECT c.program_id, p.national_rank FROM commitments c JOIN players p "
                   "ON p.id = c.recruit_id WHERE c.year = ?1 AND p.national_rank IS NOT NULL"),
      programs_(db, "SELECT id FROM programs") {}

std::optional<ClassRanks> ClassRanking::rank(std::int64_t year) {
  std::unordered_map<std::int64_t, double> points;
  commitments_.reset();
  commitments_.bind(1, year);
  bool any = false;
  while (commitments_.executeStep()) {
    const std::int64_t program = column_i64(commitments_, 0);
    points[program] += engine::class_points(column_i64(commitments_, 1));
    any = true;
  }
  if (!any) return std::nullopt;

  if (!program_ids_) {
    program_ids_.emplace();
    programs_.reset();
    while (programs_.executeStep()) program_ids_->push_back(column_i64(programs_, 0));
  }
  std::vector<std::pair<double, std::int64_t>> order;
  order.reserve(program_ids_->size());
  for (std::int64_t id : *program_ids_) {
    const auto found = points.find(id);
    // A program without ranked recruits scores 0.0 and still takes a place.
    order.emplace_back(found == points.end() ? 0.0 : found->second, id);
  }
  std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
    // The operands are swapped to sort descending. Points 50, 50, 30 for ids 7, 3, 9 give id 3
    // rank 1, id 7 rank 2, id 9 rank 3.
    const std::strong_ordering by_points = std::strong_order(b.first, a.first);
    if (by_points != 0) return by_points < 0;
    return a.second < b.second;
  });
  ClassRanks ranks;
  for (std::size_t i = 0; i < order.size(); ++i) {
    ranks[order[i].second] = static_cast<std::int64_t>(i + 1);
  }
  return ranks;
}

std::optional<ClassRanks> rank_recruiting_classes(SQLite::Database& db, std::int64_t year) {
  return ClassRanking(db).rank(year);
}

}  // namespace hm::app
