// The pieces of a new save: the rule checks, the seed, the game row and the tiers.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/save/rules.hpp"
#include "engine/universe/universe.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

inline constexpr std::int32_t kFirstSeason = 2027;

// The first rule a new league breaks, as the message shown for it, checked in order:
// the field size, the field against the universe's programs, the conference weekends,
// the promotion count. Nothing when every rule holds.
std::optional<std::string> check_new_save_rules(const Rules& rules, std::size_t program_count);

// "save name is too long (<n> characters at most)".
std::string save_name_too_long_text(std::size_t longest);

// The seed of a new save from the clock's nanoseconds since 1970 (the low and high 64 bits
// of a 128-bit count): seed_hash with the low half as the seed and the high half as its
// one part.
std::uint64_t new_save_seed(std::uint64_t nanos_lo, std::uint64_t nanos_hi);
// The same from the system clock now; a clock before 1970 counts as 0.
std::uint64_t new_save_seed_now();

// The game row of a new save: its name, seed, the creation time, the first season and the
// preseason phase; the other columns keep their defaults.
void insert_new_game_row(SQLite::Database& db, std::string_view name, std::int64_t seed);

// Tier 1 for the first conference of the list, 2 for the next and so on, matched by
// abbreviation. An abbreviation that names no conference changes nothing.
void set_conference_tier(SQLite::Database& db, std::span<const engine::Conference> conferences);

}  // namespace hm::app
