// The recruit card: one recruit's board row, hands, rating bands, the programs he likes
// best with the make-up of their interest, the user's pitches to him and reach.
#pragma once

#include <cstdint>

#include <boost/json/object.hpp>

#include "engine/recruiting/recruiting_world.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

// "not a recruit in this class" for an id the board does not hold.
boost::json::object build_recruit_card(SQLite::Database& db, std::int64_t recruit_id);

// One program's interest line: the five parts, the pitch sum and the total, with `rank`.
boost::json::object interest_line(const engine::RecruitingWorld& world, std::size_t recruit,
                                  std::size_t program, std::uint64_t rank);

}  // namespace hm::app
