// Every rostered program's four team units, as the poll, the odds and the preview use them.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>

#include "engine/preview/team_strength.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

// One entry per program with a rostered player, measured from the staff's lineup, rotation
// of four and bullpen; fewer than nine hitters or no pitcher gives 20 in every unit. The
// user program, when given, is measured from its saved card if that card is valid.
std::unordered_map<std::int64_t, engine::TeamStrength> team_strengths(
    SQLite::Database& db, std::optional<std::int64_t> user_program);

}  // namespace hm::app
