/*
 * Reads coaches from the save into CoachRow lists and turns such lists into JSON. A CoachReader
 * joins one filter's condition to a shared SELECT and keeps the prepared statement, so rows() can
 * run again for other programs; load_coaches_where does the same for a single read. load_staff
 * builds on that and adds what the staff rating would lose or gain without each assistant, using
 * the same average as staff_development.
 */
#include "app/budget/coach_rows.hpp"

#include <algorithm>
#include <array>

#include <boost/json.hpp>
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/save/columns.hpp"
#include "engine/career/coach_effects.hpp"
#include "engine/top_four_average.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

// rows() reads these columns by position, 0 to 6, so the order here and the indexes there must
// change together.
constexpr const char* kCoachSelect =
    "SELECT id, first_name || ' ' || last_name, role, recruiting, scouting, development, salary FROM coaches\n"
    "         WHERE ";
// The comparison yields 0 or 1 in SQLite, so assistants sort after the other roles and id settles
// ties.
constexpr const char* kCoachOrder = " ORDER BY role = 'assistant', id";

const char* filter_condition(CoachFilter filter) {
  switch (filter) {
    case CoachFilter::program_staff: return "program_id = ?1";
    case CoachFilter::program_assistants: return "program_id = ?1 AND role = 'assistant'";
    case CoachFilter::free_pool: return "program_id IS NULL AND retired = 0";
  }
  // Reached only by a value outside the enum; the condition 0 is false for each row, so the list
  // comes back empty.
  return "0";
}

std::vector<std::int32_t> development_ratings(std::span<const CoachRow> coaches) {
  std::vector<std::int32_t> out;
  out.reserve(coaches.size());
  for (const CoachRow& c : coaches) out.push_back(c.development);
  return out;
}

}  // namespace

CoachReader::CoachReader(SQLite::Database& db, CoachFilter filter)
    : stmt_(std::make_unique<SQLite::Statement>(db, std::string(kCoachSelect) + filter_condition(filter) + kCoachOrder)) {}

// Defined here because the header only forward declares SQLite::Statement, and unique_ptr needs
// the full type to delete it.
CoachReader::~CoachReader() = default;

std::vector<CoachRow> CoachReader::rows(std::span<const std::int64_t> params) {
  SQLite::Statement& query = *stmt_;
  // SQLite refuses new bindings on a statement that has been stepped and not reset, so this must
  // come before the bind loop.
  query.reset();
  // The span counts from 0, SQL parameters from 1: params[0] goes to ?1.
  for (std::size_t i = 0; i < params.size(); ++i) query.bind(static_cast<int>(i + 1), params[i]);
  std::vector<CoachRow> rows;
  while (query.executeStep()) {
    CoachRow& c = rows.emplace_back();
    c.id = column_i64(query, 0);
    c.name = column_text(query, 1);
    c.role = column_text(query, 2);
    c.recruiting = static_cast<std::int32_t>(column_i64(query, 3));
    c.scouting = static_cast<std::int32_t>(column_i64(query, 4));
    c.development = static_cast<std::int32_t>(column_i64(query, 5));
    c.salary = column_i64(query, 6);
    c.pitches = engine::coach_pitches(c.recruiting);
    c.scouts = engine::coach_scouts(c.scouting);
    c.picks = engine::coach_picks(c.development);
  }
  return rows;
}

std::vector<CoachRow> load_coaches_where(SQLite::Database& db, CoachFilter filter,
                                         std::span<const std::int64_t> params) {
  return CoachReader(db, filter).rows(params);
}

std::int32_t staff_development(std::span<const CoachRow> coaches) {
  return engine::top_four_average(development_ratings(coaches));
}

std::vector<CoachRow> load_staff(SQLite::Database& db, std::int64_t program_id) {
  const std::array<std::int64_t, 1> params = {program_id};
  std::vector<CoachRow> staff = load_coaches_where(db, CoachFilter::program_staff, params);
  const std::vector<std::int32_t> all = development_ratings(staff);
  const std::int32_t whole = engine::top_four_average(all);
  // Leaves one assistant out at a time and averages the rest. With a whole of 60 and 57 without
  // him, dev_change is -3: the staff would drop three points. Other roles keep 0.
  for (std::size_t i = 0; i < staff.size(); ++i) {
    if (staff[i].role != "assistant") continue;
    std::vector<std::int32_t> others;
    others.reserve(all.size());
    for (std::size_t j = 0; j < all.size(); ++j) {
      // Compares positions, not ratings, so a colleague with the same rating stays in the average.
      if (j != i) others.push_back(all[j]);
    }
    staff[i].dev_change = engine::top_four_average(others) - whole;
  }
  return staff;
}

json::array serialize_coach(std::span<const CoachRow> coaches) {
  json::array out;
  for (const CoachRow& c : coaches) {
    json::object o;
    o["id"] = c.id;
    o["name"] = c.name;
    o["role"] = c.role;
    o["recruiting"] = c.recruiting;
    o["scouting"] = c.scouting;
    o["development"] = c.development;
    o["salary"] = c.salary;
    o["pitches"] = c.pitches;
    o["scouts"] = c.scouts;
    o["picks"] = c.picks;
    // Is 0 unless the rows came through load_staff, the one loader here that fills it.
    o["dev_change"] = c.dev_change;
    out.push_back(std::move(o));
  }
  return out;
}

}  // namespace hm::app
