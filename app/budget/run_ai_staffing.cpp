// Leaving the budget phase: every program the user does not coach adjusts its assistants.
#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/budget/budget_steps.hpp"
#include "app/budget/coach_market.hpp"
#include "app/db/run_statement.hpp"
#include "app/save/columns.hpp"
#include "app/save/game_row.hpp"
#include "engine/finance/coach_salary.hpp"
#include "engine/finance/staffing.hpp"

namespace hm::app {

namespace {

// What a program's turn needs: its place in the order comes from net, and its moves are planned
// from net and persona.
struct StaffingRow {
  std::int64_t program_id = 0;
  std::int64_t net = 0;
  engine::Persona persona = engine::Persona::frugal;
};

// The sum is taken in 64 bits and divided as a double: ratings 50, 60 and 62 give 57.33 rather
// than 57.
double mean_of(const CoachRow& c) {
  return static_cast<double>(static_cast<std::int64_t>(c.recruiting) + c.scouting + c.development) / 3.0;
}

// The year's operating result of every program with books: income less the fixed costs,
// allocations and projects left out.
std::unordered_map<std::int64_t, std::int64_t> load_year_nets(SQLite::Database& db, std::int64_t year) {
  SQLite::Statement q(db,
                      "SELECT program_id, conference, tickets, postseason, boosters, donors, camps, university, "
                      "salaries, scholarships, upkeep, travel, operations, exit_fee FROM budgets WHERE year = ?1");
  q.bind(1, year);
  std::unordered_map<std::int64_t, std::int64_t> out;
  while (q.executeStep()) {
    std::int64_t net = 0;
    // Columns are read by position: 1 to 7 are income and 8 to 13 are costs, so a change to the
    // SELECT list must keep these ranges in step.
    for (int c = 1; c <= 7; ++c) net += column_i64(q, c);
    for (int c = 8; c <= 13; ++c) net -= column_i64(q, c);
    out[column_i64(q, 0)] = net;
  }
  return out;
}

}  // namespace

// Programs take turns on one shared market. Each turn plans its moves, applies the releases and
// then the hires, and updates the database and the in-memory market together, so the next program
// chooses from what is left.
void run_ai_staffing(SQLite::Database& db, const GameRow& row) {
  const auto nets = load_year_nets(db, row.year);
  std::vector<StaffingRow> staffing;
  {
    SQLite::Statement q(db, "SELECT id, persona FROM programs ORDER BY id");
    while (q.executeStep()) {
      const std::int64_t id = column_i64(q, 0);
      if (row.user_program_id == id) continue;
      const auto net = nets.find(id);
      // A program without books for the year has no net to plan with and keeps its staff.
      if (net == nets.end()) continue;
      staffing.push_back({id, net->second, engine::parse_persona(column_text(q, 1))});
    }
  }
  // The healthiest books choose first.
  std::sort(staffing.begin(), staffing.end(), [](const StaffingRow& a, const StaffingRow& b) {
    // The id breaks ties, which fixes the order of equal nets; std::sort alone would not.
    return a.net != b.net ? a.net > b.net : a.program_id < b.program_id;
  });

  // Loaded once, before the first move, and never read again, so each release and hire below must
  // also be applied to this list.
  std::vector<engine::MarketEntry> market;
  for (const CoachRow& c : load_coach_market(db)) market.push_back({c.id, mean_of(c), c.salary});

  CoachReader assistants_of(db, CoachFilter::program_assistants);
  SQLite::Statement release(db, "UPDATE coaches SET program_id = NULL WHERE id = ?1");
  SQLite::Statement hire(db, "UPDATE coaches SET program_id = ?1, role = 'assistant', salary = ?2 WHERE id = ?3");
  for (const StaffingRow& s : staffing) {
    const std::array<std::int64_t, 1> params = {s.program_id};
    std::vector<engine::AssistantEntry> assistants;
    for (const CoachRow& c : assistants_of.rows(params)) {
      assistants.push_back({c.id, mean_of(c), c.salary});
    }
    const engine::StaffingMoves moves = engine::plan_staffing(s.net, s.persona, assistants, market);

    for (std::int64_t coach : moves.releases) {
      run_statement(release, coach);
      // The result is used without a check, so a released id must be one of the assistants passed
      // to the plan.
      const auto a = std::find_if(assistants.begin(), assistants.end(),
                                  [coach](const engine::AssistantEntry& e) { return e.id == coach; });
      // The coach is back on offer for the programs that follow, at a price worked out from his
      // mean rating as an assistant, not at his former pay.
      engine::return_to_market(market, {coach, a->mean, engine::coach_salary(a->mean, false)});
    }
    for (std::int64_t coach : moves.hires) {
      // This relies on each hire still being in the market when its turn comes.
      const auto entry = std::find_if(market.begin(), market.end(),
                                      [coach](const engine::MarketEntry& e) { return e.id == coach; });
      // Copied before the coach is taken out, because changing the vector can invalidate the
      // iterator.
      const std::int64_t salary = entry->asking;
      engine::take_from_market(market, coach);
      run_statement(hire, s.program_id, salary, coach);
    }
  }
}

}  // namespace hm::app
