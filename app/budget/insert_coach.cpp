/*
 * Stores a coach as one row and hands back its id. The inserter keeps a single prepared statement
 * and binds all twelve parameters on each call, so nothing from the previous coach can carry over;
 * the free function builds an inserter for just one row.
 */
#include "app/budget/insert_coach.hpp"

#include <string>

#include <SQLiteCpp/SQLiteCpp.h>

namespace hm::app {

CoachInserter::CoachInserter(SQLite::Database& db)
    : db_(db),
      stmt_(std::make_unique<SQLite::Statement>(
          db,
          "INSERT INTO coaches (program_id, first_name, last_name, role, recruiting, scouting, "
          "development, debut, original, salary, hired_year, hire_prestige) VALUES (?1, ?2, ?3, ?4, ?5, ?6, "
          "?7, ?8, ?9, ?10, ?11, ?12)")) {}

// Defined here because destroying the unique_ptr needs the complete Statement type, which the
// header only declares.
CoachInserter::~CoachInserter() = default;

std::int64_t CoachInserter::insert(std::optional<std::int64_t> program_id, const engine::Coach& coach,
                                   std::int64_t debut, bool original, const std::optional<CoachHire>& hire) {
  SQLite::Statement& s = *stmt_;
  if (program_id) {
    s.bind(1, *program_id);
  } else {
    // Binding an index without a value stores NULL, which marks a free coach.
    s.bind(1);
  }
  s.bind(2, std::string(coach.first_name));
  s.bind(3, std::string(coach.last_name));
  s.bind(4, std::string(engine::coach_role_text(coach.role)));
  s.bind(5, static_cast<int>(coach.recruiting));
  s.bind(6, static_cast<int>(coach.scouting));
  s.bind(7, static_cast<int>(coach.development));
  s.bind(8, debut);
  s.bind(9, original ? 1 : 0);
  if (hire) {
    s.bind(10, hire->salary);
    s.bind(11, hire->hired_year);
    s.bind(12, hire->hire_prestige);
  } else {
    s.bind(10, std::int64_t{0});
    s.bind(11);
    s.bind(12);
  }
  s.exec();
  s.reset();
  // The row id belongs to the connection, so it must be read before another insert runs on it.
  return db_.getLastInsertRowid();
}

void insert_coach(SQLite::Database& db, std::optional<std::int64_t> program_id,
                  const engine::Coach& coach, std::int64_t debut, bool original) {
  CoachInserter(db).insert(program_id, coach, debut, original);
}

}  // namespace hm::app
