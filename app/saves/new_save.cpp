/*
 * Checks a new league's rules, makes its seed and writes its first rows. The rule check and the
 * seed hash touch no database, while the two writers use the connection they are given and let its
 * exceptions through. Conferences must already be in the table, since tiers are set by update.
 */
#include "app/saves/new_save.hpp"

#include <chrono>

#include <SQLiteCpp/SQLiteCpp.h>

#include "engine/rng.hpp"

namespace hm::app {

namespace {

constexpr std::int32_t kMinConferenceWeekends = 6;
constexpr std::int32_t kMaxConferenceWeekends = 14;
constexpr std::uint8_t kMaxPromotion = 3;

bool is_supported_field(std::uint64_t field) { return field == 8 || field == 16 || field == 32 || field == 64; }

}  // namespace

std::optional<std::string> check_new_save_rules(const Rules& rules, std::size_t program_count) {
  const std::string field = std::to_string(rules.field);
  if (!is_supported_field(rules.field)) return "a field of " + field + " isn't supported";
  // Equality passes: a field of 16 is refused with 15 programs and accepted with 16.
  if (rules.field > program_count) return "a field of " + field + " needs at least " + field + " programs";
  // Both ends are allowed: 6 and 14 pass, 5 and 15 are refused.
  if (rules.conference_weekends < kMinConferenceWeekends || rules.conference_weekends > kMaxConferenceWeekends) {
    return std::string("conference weekends run 6–14");
  }
  if (rules.promotion > kMaxPromotion) return std::string("promotion moves at most 3 teams a tier");
  return std::nullopt;
}

std::string save_name_too_long_text(std::size_t longest) {
  return "save name is too long (" + std::to_string(longest) + " characters at most)";
}

std::uint64_t new_save_seed(std::uint64_t nanos_lo, std::uint64_t nanos_hi) {
  return engine::seed_hash(nanos_lo, nanos_hi);
}

std::uint64_t new_save_seed_now() {
  // The system clock's tick differs between platforms, so it is converted before counting.
  const auto nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
  // A 64-bit nanosecond count reaches past 2262, so the high half is 0 until then.
  return new_save_seed(nanos < 0 ? 0 : static_cast<std::uint64_t>(nanos), 0);
}

void insert_new_game_row(SQLite::Database& db, std::string_view name, std::int64_t seed) {
  // Id 1 is the row refuse_file_without_game looks for; without it the file is refused as damaged.
  SQLite::Statement insert(db,
                           "INSERT INTO game (id, name, seed, created_at, year, phase)\n"
                           "VALUES (1, ?1, ?2, datetime('now'), ?3, ?4)");
  insert.bind(1, std::string(name));
  insert.bind(2, seed);
  insert.bind(3, kFirstSeason);
  insert.bind(4, "preseason");
  insert.exec();
}

void set_conference_tier(SQLite::Database& db, std::span<const engine::Conference> conferences) {
  // Unless the caller holds a transaction, each update commits by itself and a failure midway
  // leaves the earlier tiers set.
  SQLite::Statement update(db, "UPDATE conferences SET tier = ?1 WHERE abbrev = ?2");
  for (std::size_t i = 0; i < conferences.size(); ++i) {
    update.bind(1, static_cast<std::int64_t>(i + 1));
    update.bind(2, conferences[i].abbrev);
    update.exec();
    // A finished statement must be reset before it can be bound and run again for the next
    // conference.
    update.reset();
  }
}

}  // namespace hm::app
