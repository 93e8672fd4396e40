// The head-coach job market of a season close: the vacant jobs, a coach's reputation and
// the offers to the user's coach. The grading that opens jobs is evaluate_head_coaches;
// the carousel fills them.
#pragma once

#include <cstdint>
#include <vector>

namespace SQLite {
class Database;
}

namespace hm::app {

struct GameRow;

struct Vacancy {
  std::int64_t program_id = 0;
  std::int64_t prestige = 0;
};
// Every program with no head coach on it, by program id.
std::vector<Vacancy> programs_without_head_coach(SQLite::Database& db);

// Weighted mean of his last five season scores at any program (5 for the newest down to
// 1); 0 without an evaluation.
double coach_reputation(SQLite::Database& db, std::int64_t coach_id);

// The year's offers to the head coach of `user_program`: every vacancy whose prestige is
// within his reputation + 5, the most prestigious first; a fired coach whom none would
// take is offered the three least prestigious jobs, lowest first.
void make_job_offers(SQLite::Database& db, const GameRow& row, std::int64_t user_program, bool fired);

}  // namespace hm::app
