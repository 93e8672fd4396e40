// The athletic director's mandate for the running season: the goal, the expectation, the
// pace of the season so far and the head coach's job security.
#pragma once

#include <cstdint>
#include <optional>

#include <boost/json/fwd.hpp>

#include "engine/career/career_scores.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

struct GameRow;

struct Mandate {
  engine::MandateGoal goal;
  double expectation = 0.0;
  std::optional<std::uint64_t> rpi;  // the current RPI rank, from the first decided game on
  std::optional<engine::Pace> pace;  // present exactly with rpi
  std::int32_t security = 50;
  engine::JobSecurity status = engine::JobSecurity::stable;
  std::int64_t seasons = 1;  // at this program, the current one included
  std::int64_t grace = 2;    // season closes, the coming one included, safe from firing
  bool firing = true;        // the league fires the user's coach at all
};

// None outside the preseason, regular season and postseason, without a user program or
// without a head coach there.
std::optional<Mandate> coach_mandate_inputs(SQLite::Database& db, const GameRow& row);

boost::json::object serialize_mandate(const Mandate& mandate);

}  // namespace hm::app
