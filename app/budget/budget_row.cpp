/*
 * Loads a program's yearly books, sums their income and costs, and writes them as JSON. The query,
 * the pointer list that receives its columns and the JSON writer each spell out the 21 fields, so
 * a new field has to be added to all three, and to one of the sums if it is money.
 */
#include "app/budget/budget_row.hpp"

#include <boost/json.hpp>
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/save/columns.hpp"

namespace hm::app {

// The budget view works out past reserves from income() and outgoing(), so a money field missing
// from both would shift the reserves of the years before it.
std::int64_t BudgetRow::income() const {
  return conference + tickets + postseason + boosters + donors + camps + university;
}

std::int64_t BudgetRow::outgoing() const {
  return salaries + scholarships + upkeep + travel + operations + exit_fee + development + recruiting + projects;
}

std::vector<BudgetRow> load_budget_history(SQLite::Database& db, std::int64_t program_id) {
  SQLite::Statement q(db,
                      "SELECT year, conference, tickets, postseason, boosters, donors, camps, university, salaries, "
                      "scholarships, upkeep, travel, development, recruiting, projects, operations, home_games, "
                      "demand, fans, ticket_price, exit_fee FROM budgets WHERE program_id = ?1 ORDER BY year");
  q.bind(1, program_id);
  std::vector<BudgetRow> rows;
  while (q.executeStep()) {
    BudgetRow& r = rows.emplace_back();
    int c = 0;
    // The pointers follow the query's column order, not the struct's: operations is column 15 and
    // exit_fee column 20. All fields share one type, so two swapped entries would load wrong
    // figures without any error.
    for (std::int64_t* field :
         {&r.year, &r.conference, &r.tickets, &r.postseason, &r.boosters, &r.donors, &r.camps, &r.university,
          &r.salaries, &r.scholarships, &r.upkeep, &r.travel, &r.development, &r.recruiting, &r.projects,
          &r.operations, &r.home_games, &r.demand, &r.fans, &r.ticket_price, &r.exit_fee}) {
      *field = column_i64(q, c++);
    }
  }
  return rows;
}

// Adds to the caller's object without clearing it, which lets the history entries append their own
// key after these.
void write_budget_row(const BudgetRow& r, boost::json::object& o) {
  o["year"] = r.year;
  o["conference"] = r.conference;
  o["tickets"] = r.tickets;
  o["postseason"] = r.postseason;
  o["boosters"] = r.boosters;
  o["donors"] = r.donors;
  o["camps"] = r.camps;
  o["university"] = r.university;
  o["salaries"] = r.salaries;
  o["scholarships"] = r.scholarships;
  o["upkeep"] = r.upkeep;
  o["travel"] = r.travel;
  o["operations"] = r.operations;
  o["exit_fee"] = r.exit_fee;
  o["development"] = r.development;
  o["recruiting"] = r.recruiting;
  o["projects"] = r.projects;
  o["home_games"] = r.home_games;
  o["demand"] = r.demand;
  o["fans"] = r.fans;
  o["ticket_price"] = r.ticket_price;
}

}  // namespace hm::app
