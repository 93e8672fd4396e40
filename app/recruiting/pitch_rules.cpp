/*
 * Decides whether a user's pitch may start, deals it, and stores it once it has ended. The checks
 * and the storing meet in recruit_pitches: the rows written at the end are what the coach's weekly
 * limit and the once-a-week rule count, so a pitch still in play uses up nothing there. The pitch
 * carries its own generator, year and week between the two steps. Only the gain curve is kept
 * across calls, behind a mutex.
 */
#include "app/recruiting/pitch_rules.hpp"

#include <algorithm>
#include <mutex>
#include <optional>
#include <utility>
#include <string>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/budget/latest_program_budget.hpp"
#include "app/db/transaction.hpp"
#include "app/lib/app_error.hpp"
#include "app/save/columns.hpp"
#include "app/save/game_row.hpp"
#include "app/save/row_collectors.hpp"
#include "app/season_state/recruiting_progress.hpp"
#include "engine/career/coach_effects.hpp"
#include "engine/recruiting/ai_targets.hpp"
#include "engine/recruiting/calendar.hpp"
#include "engine/recruiting/pitch_session.hpp"

namespace hm::app {

namespace {

constexpr std::int64_t kPitchBonusDollars = 100'000;
constexpr std::int64_t kMaxPitchBonus = 10;

}  // namespace

// Keeps the curve of one seed; a call with another seed replaces it. The curve is drawn outside
// the lock, so two threads may both draw it, but they get the same values from the same seed. It
// is returned by value, so a later replacement can't change what a caller holds.
std::array<double, 101> kept_pitch_gain_curve(std::int64_t seed) {
  static std::mutex mutex;
  static std::optional<std::pair<std::int64_t, std::array<double, 101>>> last;
  {
    std::lock_guard<std::mutex> lock(mutex);
    if (last && last->first == seed) return last->second;
  }
  const std::array<double, 101> curve = engine::pitch_gain_curve(seed);
  std::lock_guard<std::mutex> lock(mutex);
  last.emplace(seed, curve);
  return curve;
}

void require_pitching_week(const GameRow& row, std::int32_t week) {
  if (row.phase != engine::Phase::recruiting || !engine::is_pitching_week(week))
    throw AppError::fixed("recruiting weeks are over");
}

std::uint32_t count_coach_pitches(SQLite::Database& db, std::int64_t year, std::int32_t week,
                                  std::int64_t coach_id) {
  SQLite::Statement st(db, "SELECT COUNT(*) FROM recruit_pitches WHERE year = ?1 AND week = ?2 AND coach_id = ?3");
  st.bind(1, year);
  st.bind(2, week);
  st.bind(3, coach_id);
  // COUNT(*) without GROUP BY yields exactly one row, so there is no empty case to handle.
  st.executeStep();
  return static_cast<std::uint32_t>(column_i64(st, 0));
}

// Only full steps count: $99,999 gives 0, $250,000 gives 2 and $1,500,000 is cut to 10. A negative
// budget counts as 0, which also keeps the unsigned cast from wrapping.
std::uint32_t head_pitch_bonus(std::int64_t recruiting_dollars) {
  return static_cast<std::uint32_t>(
      std::min(std::max<std::int64_t>(recruiting_dollars, 0) / kPitchBonusDollars, kMaxPitchBonus));
}

std::uint32_t pitch_limit_for(std::int64_t rating, bool head, std::int64_t recruiting_dollars) {
  return engine::coach_pitches(rating) + (head ? head_pitch_bonus(recruiting_dollars) : 0);
}

// The budget is queried for the head coach alone; any other role passes 0 dollars, which
// pitch_limit_for ignores.
std::uint32_t coach_pitch_limit(SQLite::Database& db, std::int64_t program_id, std::int64_t rating,
                                std::string_view role) {
  const bool head = role == "head";
  return pitch_limit_for(rating, head, head ? latest_program_budget(db, program_id).recruiting : 0);
}

std::optional<std::uint8_t> read_recruit_stars(SQLite::Database& db, std::int64_t recruit_id,
                                               std::int64_t year) {
  // Matching hs_class to the year keeps out players of other classes, so an empty answer covers an
  // unknown id, another class and missing stars alike.
  SQLite::Statement st(db, "SELECT stars FROM players WHERE id = ?1 AND hs_class = ?2 AND stars IS NOT NULL");
  st.bind(1, recruit_id);
  st.bind(2, year);
  if (!st.executeStep()) return std::nullopt;
  return static_cast<std::uint8_t>(std::clamp<std::int64_t>(column_i64(st, 0), 0, 255));
}

std::unordered_set<std::int64_t> recruits_pitched_in_week(SQLite::Database& db, std::int64_t year,
                                                          std::int32_t week, std::int64_t program_id) {
  SQLite::Statement rows(db, "SELECT recruit_id FROM recruit_pitches WHERE year = ?1 AND week = ?2 AND program_id = ?3");
  rows.bind(1, year);
  rows.bind(2, week);
  rows.bind(3, program_id);
  return collect_id_set(rows);
}

// Asks by program, not by coach: once one coach has pitched a recruit, the rest of the staff can't
// pitch him that week.
bool has_pitched_this_week(SQLite::Database& db, std::int64_t year, std::int32_t week,
                           std::int64_t recruit_id, std::int64_t program_id) {
  SQLite::Statement st(db,
                       "SELECT EXISTS (SELECT 1 FROM recruit_pitches WHERE year = ?1 AND week = ?2 AND "
                       "recruit_id = ?3 AND program_id = ?4)");
  st.bind(1, year);
  st.bind(2, week);
  st.bind(3, recruit_id);
  st.bind(4, program_id);
  st.executeStep();
  return column_i64(st, 0) != 0;
}

std::int64_t read_program_prestige(SQLite::Database& db, std::int64_t program_id) {
  SQLite::Statement st(db, "SELECT prestige FROM programs WHERE id = ?1");
  st.bind(1, program_id);
  if (!st.executeStep()) throw AppError::database(kNoRowsText);
  return column_i64(st, 0);
}

// OR IGNORE lets a recruit who is already starred pass without an error.
FavoriteStarrer::FavoriteStarrer(SQLite::Database& db)
    : insert_(std::make_unique<SQLite::Statement>(db, "INSERT OR IGNORE INTO recruit_favorites (recruit_id) VALUES (?1)")) {}

// Defined here because the header only declares SQLite::Statement, and unique_ptr needs the full
// type to delete it.
FavoriteStarrer::~FavoriteStarrer() = default;

void FavoriteStarrer::add(std::int64_t recruit_id) {
  insert_->bind(1, recruit_id);
  insert_->exec();
  // SQLite refuses new bindings on a statement that has run and not been reset, so the next add
  // depends on this.
  insert_->reset();
}

void add_favorite_recruit(SQLite::Database& db, std::int64_t recruit_id) { FavoriteStarrer(db).add(recruit_id); }

Pitch check_pitch_allowed(SQLite::Database& db, std::int64_t recruit_id, std::int64_t coach_id) {
  const GameRow row = load_game_row(db);
  const std::int32_t week = load_recruiting_week(db);
  require_pitching_week(row, week);
  const std::int64_t program = require_user_program(row);

  // Only a missing row is "no such coach"; a failing query stays a database error.
  SQLite::Statement coach(db, "SELECT program_id, recruiting, role FROM coaches WHERE id = ?1");
  coach.bind(1, coach_id);
  if (!coach.executeStep()) throw AppError::fixed("no such coach");
  const std::optional<std::int64_t> staff_of = column_optional_i64(coach, 0);
  const std::int64_t rating = column_i64(coach, 1);
  const std::string role = column_text(coach, 2);
  // A coach without a program has an empty staff_of, which never equals a program id, so he is
  // refused here too.
  if (staff_of != program) throw AppError::fixed("that coach isn't on your staff");

  if (count_coach_pitches(db, row.year, week, coach_id) >= coach_pitch_limit(db, program, rating, role))
    throw AppError::fixed("that coach has no pitches left this week");
  const std::optional<std::uint8_t> stars = read_recruit_stars(db, recruit_id, row.year);
  if (!stars) throw AppError::fixed("not a recruit in this class");
  const std::int64_t prestige = read_program_prestige(db, program);
  if (has_pitched_this_week(db, row.year, week, recruit_id, program))
    throw AppError::fixed("already pitched this week");

  Pitch pitch;
  // The coach is not part of the seed: for the same save, year, week and recruit, another coach's
  // pitch starts from the same generator.
  pitch.rng = engine::Rng(engine::seed_hash(static_cast<std::uint64_t>(row.seed), engine::tags::user_pitch,
                                            row.year, week, recruit_id));
  // The weekly limit above used the rating as stored; the card game gets it held to 0..100, so 120
  // plays as 100.
  const auto clamped = static_cast<std::uint8_t>(std::clamp<std::int64_t>(rating, 0, 100));
  const engine::PitchConfig config = engine::pitch_config_with_reach(engine::reach_percent(*stars, prestige));
  pitch.state = engine::start_pitch_session(clamped, config, pitch.rng);
  pitch.recruit_id = recruit_id;
  pitch.coach_id = coach_id;
  // Year and week are fixed at the start, and insert_recruit_pitch stores these rather than the
  // save's current ones.
  pitch.year = row.year;
  pitch.week = week;
  return pitch;
}

void insert_recruit_pitch(SQLite::Database& db, Pitch& pitch, std::int64_t program_id) {
  // Returning quietly for an open or stored pitch lets callers call this after any move without
  // writing a second row.
  if (pitch.open() || pitch.stored) return;
  const bool busted = pitch.state.status == engine::PitchStatus::busted;
  Transaction tx(db);
  SQLite::Statement insert(db,
                           "INSERT INTO recruit_pitches (year, week, recruit_id, program_id, coach_id, gain, busted) "
                           "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
  insert.bind(1, pitch.year);
  insert.bind(2, pitch.week);
  insert.bind(3, pitch.recruit_id);
  insert.bind(4, program_id);
  insert.bind(5, pitch.coach_id);
  // The gain falls back to 0 when there is no result; the busted column is what tells a bust from
  // a pitch that earned nothing.
  insert.bind(6, pitch.state.result().value_or(0));
  insert.bind(7, busted ? 1 : 0);
  insert.exec();
  add_favorite_recruit(db, pitch.recruit_id);
  tx.commit();
  // Set only after the commit, so a pitch whose write failed still counts as unstored and a later
  // call tries again.
  pitch.stored = true;
}

}  // namespace hm::app
