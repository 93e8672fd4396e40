/*
 * Turns one year's commitments into a rank for each program. The first query adds up class points
 * per program from recruits that have a national rank; the second lists all programs, so those
 * without points enter at 0. engine::rank_descending then orders the pairs and numbers them.
 */
#include "app/recruiting/class_ranks_of_year.hpp"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/save/columns.hpp"
#include "app/save/row_collectors.hpp"
#include "engine/ranking.hpp"

namespace hm::app {

namespace {

// 100 x 0.997^(rank - 1), ranks below 1 counting as 1.
double class_points(std::int64_t national_rank) {
  // Rank 1 gives 100, rank 2 gives 99.7 and rank 3 about 99.4; a rank of 0 is raised to 1 and
  // gives 100.
  return 100.0 * std::pow(0.997, static_cast<double>(std::max<std::int64_t>(national_rank, 1) - 1));
}

}  // namespace

std::optional<ClassRanks> rank_recruiting_classes(SQLite::Database& db, std::int64_t year) {
  SQLite::Statement rows(db,
                         "SELECT c.program_id, p.national_rank FROM commitments c JOIN players p ON p.id = "
                         "c.recruit_id WHERE c.year = ?1 AND p.national_rank IS NOT NULL");
  rows.bind(1, year);
  std::unordered_map<std::int64_t, double> points;
  std::optional<AppError> error;
  bool any = false;
  while (const auto pair = next_id_pair_row(rows, error)) {
    points[pair->first] += class_points(pair->second);
    any = true;
  }
  if (error) throw *error;
  // Stops before programs are listed, since otherwise all would be ranked on 0 points.
  if (!any) return std::nullopt;

  std::vector<std::pair<std::int64_t, double>> order;
  SQLite::Statement ids(db, "SELECT id FROM programs");
  while (ids.executeStep()) {
    const std::int64_t id = column_i64(ids, 0);
    const auto p = points.find(id);
    order.emplace_back(id, p == points.end() ? 0.0 : p->second);
  }
  ClassRanks ranks;
  for (const auto& [id, rank] : engine::rank_descending(std::move(order))) ranks.emplace(id, rank);
  return ranks;
}

}  // namespace hm::app
