// The coaching career area's steps of a phase change. Each runs inside the change's
// transaction.
#pragma once

#include <cstdint>

namespace SQLite {
class Database;
}

namespace hm::app {

struct GameRow;

// One evaluation per head coach for the year, then offers and invitations for the user.
void evaluate_head_coaches(SQLite::Database& db, const GameRow& row);
// The year's coach awards, from the evaluations and seasons.
void choose_coach_awards(SQLite::Database& db, std::int64_t year);
// Open offers and invitations are declined and vacancies filled.
void resolve_coaching_carousel(SQLite::Database& db, const GameRow& row);

}  // namespace hm::app
