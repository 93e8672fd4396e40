// One program's books of one year, as the `budgets` table holds them.
#pragma once

#include <cstdint>
#include <vector>

#include <boost/json/fwd.hpp>

namespace SQLite {
class Database;
}

namespace hm::app {

// Field order is the JSON key order. Money in whole dollars, the ticket price in cents.
struct BudgetRow {
  std::int64_t year = 0;
  // Income.
  std::int64_t conference = 0;
  std::int64_t tickets = 0;
  std::int64_t postseason = 0;
  std::int64_t boosters = 0;
  std::int64_t donors = 0;
  std::int64_t camps = 0;
  std::int64_t university = 0;
  // Fixed costs.
  std::int64_t salaries = 0;
  std::int64_t scholarships = 0;
  std::int64_t upkeep = 0;
  std::int64_t travel = 0;
  std::int64_t operations = 0;
  std::int64_t exit_fee = 0;
  // Spending.
  std::int64_t development = 0;
  std::int64_t recruiting = 0;
  std::int64_t projects = 0;
  // Gate.
  std::int64_t home_games = 0;
  std::int64_t demand = 0;
  std::int64_t fans = 0;
  std::int64_t ticket_price = 0;

  // The seven income lines.
  std::int64_t income() const;
  // The six fixed costs and the three spending lines.
  std::int64_t outgoing() const;
};

// Every books row of the program, oldest first.
std::vector<BudgetRow> load_budget_history(SQLite::Database& db, std::int64_t program_id);

// The 21 keys of the row into `out`, in field order.
void write_budget_row(const BudgetRow& row, boost::json::object& out);

}  // namespace hm::app
