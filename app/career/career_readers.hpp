// Small readers the career features share: the league's size, a coach's hire terms, the
// preseason poll rank, the last job security and a few single values.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace SQLite {
class Database;
}

namespace hm::app {

// The job security of a coach with no evaluation at his program.
inline constexpr std::int32_t kNoEvaluationSecurity = 50;

std::uint64_t count_programs(SQLite::Database& db);

struct HireTerms {
  std::int64_t prestige = 0;  // the program's, today
  std::optional<std::int64_t> hired_year;
  std::optional<std::int64_t> hire_prestige;
};
// The program's prestige with the coach's hire year and hire prestige; a missing program
// or coach is a database error.
HireTerms read_hire_terms(SQLite::Database& db, std::int64_t program_id, std::int64_t coach_id);

std::optional<std::uint64_t> read_preseason_rank(SQLite::Database& db, std::int64_t year, std::int64_t program_id);

// His security at his latest evaluation at the program; 50 when he has none there.
std::int32_t read_last_security(SQLite::Database& db, std::int64_t coach_id, std::int64_t program_id);

// A missing program is a database error.
std::string read_school_name(SQLite::Database& db, std::int64_t program_id);

// The coach's hire year, or `default_year` while he has none; a missing coach is a
// database error.
std::int64_t read_hired_year(SQLite::Database& db, std::int64_t coach_id, std::int64_t default_year);

// First and last name joined by one blank; a missing coach is a database error.
std::string read_coach_name(SQLite::Database& db, std::int64_t coach_id);

}  // namespace hm::app
