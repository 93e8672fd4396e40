/*
 * Gathers the user program's reserves, books, facilities, boosters and coaches into a BudgetView,
 * and turns that view into JSON. build_budget_view reads the reserves and the books first, because
 * the reserve history, the current figures and the facility rows are worked out from them. The
 * serializer needs no database, as the view already holds each value it writes.
 */
#include "app/budget/budget_view.hpp"

#include <array>

#include <boost/json.hpp>
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/budget/facility_rows.hpp"
#include "app/rushmore/rushmore_careers.hpp"
#include "app/save/columns.hpp"
#include "app/save/game_row.hpp"
#include "app/save/json_forms.hpp"
#include "app/save/naming_store.hpp"
#include "engine/development/development_factors.hpp"
#include "engine/finance/allocation.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

// Walks back from today's reserves: each older year ends where the next one started.
std::vector<BudgetHistoryEntry> history_with_reserves(const std::vector<BudgetRow>& rows, std::int64_t reserves) {
  std::vector<BudgetHistoryEntry> out(rows.size());
  std::int64_t after = reserves;
  // The rows must be oldest first. With reserves of 500 today and a newest year of 100 income and
  // 150 outgoing, that year gets 500 and the year before it 500 - 100 + 150 = 550. Testing i
  // before lowering it lets the unsigned index reach 0 and skips an empty list.
  for (std::size_t i = rows.size(); i-- > 0;) {
    out[i] = {rows[i], after};
    after = after - rows[i].income() + rows[i].outgoing();
  }
  return out;
}

json::value books_json(const std::optional<BudgetRow>& row) {
  // A missing year is written as null, so the reply keeps the same keys with or without books.
  if (!row) return nullptr;
  json::object o;
  write_budget_row(*row, o);
  return o;
}

}  // namespace

BudgetView build_budget_view(SQLite::Database& db, const GameRow& row) {
  const std::int64_t program = require_user_program(row);
  BudgetView view;

  SQLite::Statement money(db, "SELECT reserves, university_grant FROM programs WHERE id = ?1");
  money.bind(1, program);
  if (!money.executeStep()) throw SQLite::Exception(kNoRowsText);
  view.reserves = column_i64(money, 0);
  view.grant = column_optional_i64(money, 1);

  const std::vector<BudgetRow> books = load_budget_history(db, program);
  view.history = history_with_reserves(books, view.reserves);
  if (!books.empty()) {
    view.current = books.back();
    // Books for 2028 and 2030 alone leave previous empty, since 2028 is not the year right before.
    // The size is tested first because size() - 2 would wrap around on a single row.
    if (books.size() >= 2 && books[books.size() - 2].year == view.current->year - 1) {
      view.previous = books[books.size() - 2];
    }
  }

  // The rating is asked for even without books, with 0 dollars, because zero spending need not
  // rate as 0. The two bonuses below just keep their default of 0.
  view.development_input = engine::money_rating(view.current ? view.current->development : 0);
  if (view.current) {
    view.bonus_pitches = engine::bonus_pitches(view.current->recruiting);
    view.bonus_scouts = engine::bonus_scouts(view.current->recruiting);
  }

  const FacilityRows rows = load_facilities(db, program, row.year);
  const std::vector<OpenProject> open = load_open_projects(db, program);
  const std::vector<FinishedBuild> finished = load_finished_builds(db, program);
  std::optional<engine::GateFigures> gate;
  // Gate figures are passed on only for a year with home games; otherwise gate stays empty. The
  // ticket price goes from cents to dollars here, so 1250 becomes 12.5.
  if (view.current && view.current->home_games > 0) {
    gate = engine::GateFigures{static_cast<double>(view.current->demand), static_cast<double>(view.current->fans),
                               static_cast<double>(view.current->ticket_price) / 100.0,
                               static_cast<std::uint32_t>(view.current->home_games)};
  }
  view.facilities = facility_rows_view(rows, open, finished, books, row.year, gate);

  const engine::Naming naming = load_naming(db);
  const std::optional<std::int64_t> last_season = latest_season_year(db);
  const std::array<std::int64_t, 1> own = {program};
  view.boosters = load_boosters_where(db, BoosterFilter::program, own, naming, last_season);
  // Before the first close there is no season to have left in, so departed stays empty. The array
  // order matters: the program fills ?1 and the season ?2.
  if (last_season) {
    const std::array<std::int64_t, 2> left = {program, *last_season};
    view.departed = load_boosters_where(db, BoosterFilter::departed, left, naming, last_season);
  }

  view.staff = load_staff(db, program);
  // Taken from the list just loaded, so the figure matches the coaches shown beside it.
  view.staff_development = staff_development(view.staff);
  return view;
}

json::value serialize_budget_view(const BudgetView& view) {
  json::object o;
  o["reserves"] = view.reserves;
  o["current"] = books_json(view.current);
  o["previous"] = books_json(view.previous);
  json::array history;
  for (const BudgetHistoryEntry& e : view.history) {
    json::object h;
    write_budget_row(e.books, h);
    h["reserves"] = e.reserves;
    history.push_back(std::move(h));
  }
  o["history"] = std::move(history);
  o["grant"] = optional_json(view.grant);
  o["development_input"] = view.development_input;
  o["bonus_pitches"] = view.bonus_pitches;
  o["bonus_scouts"] = view.bonus_scouts;
  o["facilities"] = serialize_facilities(view.facilities);
  o["boosters"] = serialize_boosters(view.boosters);
  o["departed"] = serialize_boosters(view.departed);
  o["staff"] = serialize_coach(view.staff);
  o["staff_development"] = view.staff_development;
  return o;
}

}  // namespace hm::app
