#include "app/budget/coach_rows.hpp"

#include <algorithm>

#include <boost/json.hpp>
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/save/columns.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

std::uint32_t clamp_rating(std::int32_t r) { return static_cast<std::uint32_t>(std::clamp(r, 0, 100)); }

}  // namespace

std::vector<CoachRow> load_coaches_where(SQLite::Database& db, const char* filter,
                                         std::span<const std::int64_t> params) {
  SQLite::Statement query(db, std::string("SELECT id, first_name || ' ' || last_name, role, recruiting, scouting, "
                                          "development, salary FROM coaches\n         WHERE ") +
                                  filter + " ORDER BY role = 'assistant', id");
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
    c.pitches = clamp_rating(c.recruiting) / 25 + 2;
    c.scouts = clamp_rating(c.scouting) / 34 + 1;
    c.picks = static_cast<std::uint32_t>(std::max(c.development, 0)) / 25 + 1;
  }
  return rows;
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
    o["dev_change"] = c.dev_change;
    out.push_back(std::move(o));
  }
  return out;
}

}  // namespace hm::app
