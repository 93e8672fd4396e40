// The season's phase machine: the one way a save moves from its phase to the next.
#pragma once

#include <string_view>

#include "engine/phase.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

struct GameRow;

// The phase after `p`; after development comes the next year's preseason.
engine::Phase next_phase(engine::Phase p);

// Why a phase that is not finished may not be left yet.
std::string_view refusal_message(engine::Phase p);

// Refuses with the phase's message when it is not finished; otherwise writes the next
// phase (and, at the turn of the year, the next year) first and runs the steps of leaving
// the old phase and entering the new one, all in one transaction: any error rolls the
// whole change back. After the turn of the year has committed, the new year's schedule
// and preseason poll are made when missing.
void advance_phase(SQLite::Database& db);

}  // namespace hm::app
