// The program investment area's steps of a phase change. Each runs inside the change's
// transaction.
#pragma once

#include <cstdint>

namespace SQLite {
class Database;
}

namespace hm::app {

struct GameRow;
struct RushmoreCandidates;

// Completes the projects due by the new season's year and ages facilities.
void finish_facility_projects(SQLite::Database& db, std::int64_t year);
// The season-close booster step; reads the year's seasons rows and the Rushmore candidates.
void update_boosters(SQLite::Database& db, const GameRow& row, const RushmoreCandidates& candidates);
// The year's books: gifts, income and costs, reserves and grants.
void open_program_books(SQLite::Database& db, const GameRow& row);
// Every program but the user's releases or hires assistants.
void run_ai_staffing(SQLite::Database& db, const GameRow& row);

}  // namespace hm::app
