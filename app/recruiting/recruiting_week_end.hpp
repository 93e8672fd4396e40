// The end of a pitching week: every program but the user's picks its targets and pitches
// them by the fixed rule, and the calendar moves on; the end of week 4 opens signing day.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/recruiting/ai_targets.hpp"
#include "engine/recruiting/recruiting_world.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

// Program id -> extra pitches of its head coach from this year's recruiting budget
// (one per $100,000, at most 10).
std::unordered_map<std::int64_t, std::int32_t> load_head_pitch_bonus(SQLite::Database& db, std::int64_t year);

// Each coach's weekly pitches (2 + rating / 25); the first of the list also gets the bonus.
std::vector<engine::CoachSlot> staff_pitch_slots(std::span<const engine::StaffRecruiter> coaches,
                                                 std::int32_t head_bonus);

// The week itself, in one transaction; true when it was week 4 and signing day is open.
// Then `after`, when given, holds the world as a load would read it once the week is stored;
// otherwise that world is kept for the next step (keep_recruiting_world).
bool end_pitching_week(SQLite::Database& db, std::optional<engine::RecruitingWorld>* after = nullptr);

// Ends the current pitching week in one transaction ("recruiting weeks are over" outside
// weeks 1 to 4, nothing written). When week 4 ends, the waves that need no choice of the
// user's follow in a transaction of their own; their failure is thrown after the week has
// committed.
void end_recruiting_week_body(SQLite::Database& db);

// For a league without a user program: the pitching weeks from the current one to week 4
// and then signing day's waves, as end_recruiting_week_body week after week would store
// them, from one load of the world that each week's pitches are added to.
void end_staff_recruiting_weeks(SQLite::Database& db);

}  // namespace hm::app
