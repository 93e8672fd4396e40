/*
 * Works out one program's place among all programs part way through signing. Points are summed
 * from the commitments up to the given wave, every program is listed with its sum or 0, and the
 * sorted list is searched for the one asked about. The result goes to JSON through
 * serialize_class_standing.
 */
#include "app/recruiting/class_standing.hpp"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/save/columns.hpp"
#include "engine/development/rounding.hpp"
#include "engine/recruiting/numbers.hpp"
#include "engine/recruiting/recruit_class.hpp"

namespace hm::app {

ClassStanding load_signing_wave_results(SQLite::Database& db, std::int64_t year,
                                        std::optional<std::int64_t> program, std::int64_t wave) {
  if (!program) return {};
  SQLite::Statement rows(db,
                         "SELECT c.program_id, p.national_rank FROM commitments c JOIN players p ON "
                         "p.id = c.recruit_id WHERE c.year = ?1 AND c.wave <= ?2 AND p.national_rank IS NOT NULL");
  rows.bind(1, year);
  rows.bind(2, wave);
  std::unordered_map<std::int64_t, double> points;
  while (rows.executeStep()) points[column_i64(rows, 0)] += engine::class_points(column_i64(rows, 1));

  struct Entry {
    std::int64_t id;
    std::string school;
    double points;
  };
  std::vector<Entry> all;
  SQLite::Statement programs(db, "SELECT id, school FROM programs");
  while (programs.executeStep()) {
    const std::int64_t id = column_i64(programs, 0);
    const auto p = points.find(id);
    all.push_back({id, column_text(programs, 1), p == points.end() ? 0.0 : p->second});
  }
  // The id as last key makes the order total, so std::sort gives the same places on each call even
  // when points and school names match.
  std::sort(all.begin(), all.end(), [](const Entry& a, const Entry& b) {
    if (!engine::total_equal(a.points, b.points)) return engine::total_greater(a.points, b.points);
    if (a.school != b.school) return a.school < b.school;
    return a.id < b.id;
  });
  ClassStanding out;
  for (std::size_t i = 0; i < all.size(); ++i) {
    // The place is the index plus one: a program found at index 4 has rank 5. An id absent from
    // the programs table leaves the standing at {0, 0}.
    if (all[i].id != *program) continue;
    out.rank = i + 1;
    out.points = engine::round_to_i32(all[i].points);
    break;
  }
  return out;
}

boost::json::object serialize_class_standing(const ClassStanding& standing) {
  return {{"rank", standing.rank}, {"points", standing.points}};
}

}  // namespace hm::app
