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
// Draws per program from seed_hash(seed, boosters tag, year, program).
void update_boosters(SQLite::Database& db, const GameRow& row, const RushmoreCandidates& candidates);
// The year's books: the free-coach pool topped up to 150 (draws from seed_hash(seed, books
// tag, year)), every program's gifts, income and costs, reserves and next grant, then each
// other program's allocation and project. A second run for the same year fails on the key.
void open_program_books(SQLite::Database& db, const GameRow& row);
// Every program but the user's releases or hires assistants by its books of the year.
void run_ai_staffing(SQLite::Database& db, const GameRow& row);

}  // namespace hm::app
