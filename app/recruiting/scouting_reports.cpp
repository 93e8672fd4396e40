/*
 * Works out how much scouting a staff can do and files the user's reports. Capacity is not stored
 * as a counter: it is recomputed from the coaches, the latest recruiting budget and the reports
 * already filed that week, so inserting a report is what uses up a slot. scout_recruit checks the
 * request, asks for that capacity and stores one row for the coach picked.
 */
#include "app/recruiting/scouting_reports.hpp"

#include <algorithm>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/budget/latest_program_budget.hpp"
#include "app/lib/app_error.hpp"
#include "app/recruiting/pitch_rules.hpp"
#include "app/save/columns.hpp"
#include "app/save/game_row.hpp"
#include "app/season_state/recruiting_progress.hpp"

namespace hm::app {

namespace {

// Whole steps only, up to kMaxScoutBonus: $400,000 gives 2 extra reports, and $900,000 or more
// gives 6.
constexpr std::int64_t kScoutBonusDollars = 150'000;
constexpr std::int64_t kMaxScoutBonus = 6;
constexpr std::int64_t kCoverageDollars = 5'000;

}  // namespace

std::vector<engine::CoachScouting> coach_scouting_capacity(SQLite::Database& db,
                                                           std::optional<std::int64_t> program_id,
                                                           std::int64_t year, std::int32_t week) {
  // Without a program the list is empty, and no budget is looked up.
  std::vector<engine::CoachScouting> out;
  if (!program_id) return out;
  const std::int64_t dollars = latest_program_budget(db, *program_id).recruiting;
  // A negative budget counts as 0, which also keeps the unsigned cast in range.
  const auto bonus = static_cast<std::uint32_t>(
      std::min(std::max<std::int64_t>(dollars, 0) / kScoutBonusDollars, kMaxScoutBonus));
  SQLite::Statement rows(db,
                         "SELECT c.id, c.scouting, (SELECT COUNT(*) FROM scouting_reports s WHERE "
                         "s.coach_id = c.id AND s.year = ?2 AND s.week = ?3), c.role = 'head' "
                         "FROM coaches c WHERE c.program_id = ?1 ORDER BY c.id");
  rows.bind(1, *program_id);
  rows.bind(2, year);
  rows.bind(3, week);
  while (rows.executeStep()) {
    const bool head = column_i64(rows, 3) != 0;
    out.push_back({column_i64(rows, 0), static_cast<std::uint32_t>(column_i64(rows, 2)),
                   engine::scouting_reports_allowed(column_i64(rows, 1), head, bonus)});
  }
  return out;
}

std::uint64_t scouting_coverage(SQLite::Database& db, std::int64_t program_id) {
  // SUM over no rows is NULL, so COALESCE makes a program without coaches count as 0.
  SQLite::Statement sum(db, "SELECT COALESCE(SUM(scouting), 0) FROM coaches WHERE program_id = ?1");
  sum.bind(1, program_id);
  sum.executeStep();
  const std::int64_t staff = std::max<std::int64_t>(column_i64(sum, 0), 0);
  const std::int64_t dollars = std::max<std::int64_t>(latest_program_budget(db, program_id).recruiting, 0);
  // With a summed scouting of 150 and $120,000 of budget this is 150 + 24 = 174. Both parts were
  // raised to at least 0, so the cast cannot wrap.
  return static_cast<std::uint64_t>(staff + dollars / kCoverageDollars);
}

void scout_recruit(SQLite::Database& db, std::int64_t recruit_id) {
  const GameRow row = load_game_row(db);
  const std::int32_t week = load_recruiting_week(db);
  require_pitching_week(row, week);
  const std::int64_t program = require_user_program(row);
  if (!read_recruit_stars(db, recruit_id, row.year)) throw AppError::fixed("not a recruit in this class");

  // Asked before the capacity, so repeating a scouted recruit succeeds quietly even when no
  // reports are left.
  SQLite::Statement exists(db,
                           "SELECT EXISTS (SELECT 1 FROM scouting_reports WHERE recruit_id = ?1 AND program_id = ?2)");
  exists.bind(1, recruit_id);
  exists.bind(2, program);
  exists.executeStep();
  if (column_i64(exists, 0) != 0) return;

  const auto coach = engine::pick_scouting_coach(coach_scouting_capacity(db, program, row.year, week));
  if (!coach) throw AppError::fixed("no scouting left this week");
  SQLite::Statement insert(db,
                           "INSERT INTO scouting_reports (recruit_id, program_id, coach_id, year, week) "
                           "VALUES (?1, ?2, ?3, ?4, ?5)");
  insert.bind(1, recruit_id);
  insert.bind(2, program);
  insert.bind(3, *coach);
  insert.bind(4, row.year);
  // The year and week stored here are what coach_scouting_capacity counts by, so the slot frees up
  // again next week.
  insert.bind(5, week);
  insert.exec();
}

}  // namespace hm::app
