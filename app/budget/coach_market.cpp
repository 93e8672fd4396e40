/*
 * Loads the free coaches, replaces each salary with one worked out from his three ratings, and
 * sorts the strongest first.
 */
#include "app/budget/coach_market.hpp"

#include <algorithm>

#include "engine/finance/coach_salary.hpp"

namespace hm::app {

namespace {

std::int64_t rating_sum(const CoachRow& c) {
  return static_cast<std::int64_t>(c.recruiting) + c.scouting + c.development;
}

}  // namespace

std::int64_t asking_salary(std::int32_t recruiting, std::int32_t scouting, std::int32_t development) {
  const double sum = static_cast<double>(recruiting) + static_cast<double>(scouting) + static_cast<double>(development);
  // Dividing by 3.0 keeps the fraction: ratings of 60, 70 and 72 average 67.33, not 67.
  return engine::coach_salary(sum / 3.0, false);
}

std::vector<CoachRow> load_coach_market(SQLite::Database& db) {
  std::vector<CoachRow> market = load_coaches_where(db, CoachFilter::free_pool, {});
  for (CoachRow& c : market) c.salary = asking_salary(c.recruiting, c.scouting, c.development);
  // Equal sums stay in the order load_coaches_where returned them, so the order of ties rests on
  // that query and a plain sort could lose it.
  std::stable_sort(market.begin(), market.end(),
                   [](const CoachRow& a, const CoachRow& b) { return rating_sum(a) > rating_sum(b); });
  return market;
}

}  // namespace hm::app
