#include "app/recruiting/class_ranks_of_year.hpp"

#include <algorithm>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/save/row_collectors.hpp"
#include "engine/recruiting/numbers.hpp"
#include "engine/recruiting/recruit_class.hpp"

namespace hm::app {

std::optional<ClassRanks> rank_recruiting_classes(SQLite::Database& db, std::int64_t year) {
  SQLite::Statement rows(db,
                         "SELECT c.program_id, p.national_rank FROM commitments c JOIN players p ON p.id = "
                         "c.recruit_id WHERE c.year = ?1 AND p.national_rank IS NOT NULL");
  rows.bind(1, year);
  std::unordered_map<std::int64_t, double> points;
  std::optional<AppError> error;
  bool any = false;
  while (auto pair = next_id_pair_row(rows, error)) {
    points[pair->first] += engine::class_points(pair->second);
    any = true;
  }
  if (error) throw *error;
  if (!any) return std::nullopt;

  SQLite::Statement ids(db, "SELECT id FROM programs");
  std::vector<std::pair<double, std::int64_t>> order;
  for (std::int64_t id : collect_id_column(ids)) {
    const auto p = points.find(id);
    order.emplace_back(p == points.end() ? 0.0 : p->second, id);
  }
  std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
    if (!engine::total_equal(a.first, b.first)) return engine::total_greater(a.first, b.first);
    return a.second < b.second;
  });
  ClassRanks ranks;
  for (std::size_t i = 0; i < order.size(); ++i) ranks.emplace(order[i].second, static_cast<std::int64_t>(i + 1));
  return ranks;
}

}  // namespace hm::app
