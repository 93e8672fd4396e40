// A coach as the staff lists, the coach market and the program views show him.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <boost/json/fwd.hpp>

namespace SQLite {
class Database;
class Statement;
}

namespace hm::app {

struct CoachRow {
  std::int64_t id = 0;
  std::string name;  // first and last name joined by one blank
  std::string role;
  std::int32_t recruiting = 0;
  std::int32_t scouting = 0;
  std::int32_t development = 0;
  std::int64_t salary = 0;
  // What he brings: recruiting pitches and scoutings a week, preseason training picks,
  // and his effect on the staff development rating (0 unless a caller works it out).
  std::uint32_t pitches = 0;
  std::uint32_t scouts = 0;
  std::uint32_t picks = 0;
  std::int32_t dev_change = 0;
};

// Which coaches a reader lists. Each names one fixed SQL condition of this module; the
// parameters bind its numbered values in order.
enum class CoachFilter {
  program_staff,       // program_id = ?1
  program_assistants,  // program_id = ?1 AND role = 'assistant'
  free_pool,           // program_id IS NULL AND retired = 0 (no parameters)
};

// One filter's statement prepared once, for callers that read many programs' coaches.
class CoachReader {
 public:
  CoachReader(SQLite::Database& db, CoachFilter filter);
  ~CoachReader();
  CoachReader(const CoachReader&) = delete;
  CoachReader& operator=(const CoachReader&) = delete;

  // The matching coaches, head coaches first, then by id.
  std::vector<CoachRow> rows(std::span<const std::int64_t> params);

 private:
  std::unique_ptr<SQLite::Statement> stmt_;
};

std::vector<CoachRow> load_coaches_where(SQLite::Database& db, CoachFilter filter,
                                         std::span<const std::int64_t> params);

// The program's head coach and assistants; each assistant's dev_change is how the staff
// development rating would move without him.
std::vector<CoachRow> load_staff(SQLite::Database& db, std::int64_t program_id);

// top_four_average of the coaches' development ratings.
std::int32_t staff_development(std::span<const CoachRow> coaches);

// Keys id, name, role, recruiting, scouting, development, salary, pitches, scouts,
// picks, dev_change.
boost::json::array serialize_coach(std::span<const CoachRow> coaches);

}  // namespace hm::app
