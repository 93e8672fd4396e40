// Every rostered program's four team units, as the poll, the odds and the preview use them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>

#include "engine/preview/team_strength.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

using TeamStrengths = std::unordered_map<std::int64_t, engine::TeamStrength>;

// One entry per program with a rostered player, measured from the staff's lineup, rotation
// of four and bullpen; fewer than nine hitters or no pitcher gives 20 in every unit. The
// user program, when given, is measured from its saved card if that card is valid.
TeamStrengths team_strengths(SQLite::Database& db, std::optional<std::int64_t> user_program);

// team_strengths kept per open save while no table of it changes (app/db/kept_place.hpp):
// the same map, iterated in the same order, as a fresh call would give. Worked out anew
// where no stamp can vouch for it (inside a transaction).
std::shared_ptr<const TeamStrengths> kept_team_strengths(SQLite::Database& db,
                                                         std::optional<std::int64_t> user_program);

}  // namespace hm::app
