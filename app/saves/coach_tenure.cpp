/*
 * Fills in the hiring year and hiring prestige of head coaches who have a program but no hiring
 * year. The coach of the user's program is dated to the first season on record, the others a
 * seeded number of years before the current year. Coaches with a hiring year are left alone, so a
 * second run does not touch those already filled in.
 */
#include "app/saves/coach_tenure.hpp"

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/save/columns.hpp"
#include "app/saves/year_lists.hpp"
#include "engine/rng.hpp"

namespace hm::app {

namespace {

constexpr std::int32_t kMaxTenureYears = 12;

}  // namespace

// The generator is built from the save seed and coach id alone, so a coach gets the same tenure on
// every run, whatever the order of coaches.
std::int32_t seeded_tenure_years(std::int64_t save_seed, std::int64_t coach_id) {
  const std::uint64_t key = engine::seed_hash(static_cast<std::uint64_t>(save_seed), engine::tags::backfill);
  engine::Rng rng(engine::splitmix64(static_cast<std::uint64_t>(coach_id) ^ key));
  return rng.range(0, kMaxTenureYears);
}

void backfill_coach_tenure(SQLite::Database& db) {
  if (!query_exists(db,
                    "SELECT EXISTS (SELECT 1 FROM coaches WHERE role = 'head' AND program_id IS NOT "
                    "NULL AND hired_year IS NULL)")) {
    return;
  }
  SQLite::Statement game(db, "SELECT seed, year, user_program_id FROM game WHERE id = 1");
  if (!game.executeStep()) throw SQLite::Exception(kNoRowsText);
  const std::int64_t seed = column_i64(game, 0);
  const std::int64_t year = column_i64(game, 1);
  const std::optional<std::int64_t> user_program = column_optional_i64(game, 2);
  game.reset();

  // With no seasons stored, the game's current year stands in.
  SQLite::Statement first(db, "SELECT COALESCE(MIN(year), ?1) FROM seasons");
  first.bind(1, year);
  if (!first.executeStep()) throw SQLite::Exception(kNoRowsText);
  const std::int64_t first_year = column_i64(first, 0);
  first.reset();

  struct Untenured {
    std::int64_t coach_id, program_id, prestige;
  };
  // The rows are gathered first so that the updates do not change the table under an open read.
  std::vector<Untenured> coaches;
  SQLite::Statement read(db,
                         "SELECT c.id, c.program_id, p.prestige FROM coaches c "
                         "JOIN programs p ON p.id = c.program_id "
                         "WHERE c.role = 'head' AND c.hired_year IS NULL ORDER BY c.id");
  while (read.executeStep()) coaches.push_back({column_i64(read, 0), column_i64(read, 1), column_i64(read, 2)});

  SQLite::Statement update(db, "UPDATE coaches SET hired_year = ?1, hire_prestige = ?2 WHERE id = ?3");
  for (const Untenured& c : coaches) {
    // In 2030, a seeded tenure of 5 gives 2025.
    const std::int64_t hired = user_program == c.program_id ? first_year
                                                            : year - seeded_tenure_years(seed, c.coach_id);
    update.bind(1, hired);
    // The program's present prestige stands in for the one at hiring.
    update.bind(2, c.prestige);
    update.bind(3, c.coach_id);
    update.exec();
    update.reset();
  }
}

}  // namespace hm::app
