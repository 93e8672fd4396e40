// One program's books for the season just played: gate, income, costs, the university's
// part and the grant of the next books.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "engine/finance/facility_economics.hpp"
#include "engine/season_finish.hpp"

namespace hm::engine {

// A booster's gift: his capacity times (enthusiasm x 0.8 / 100 + 0.2), enthusiasm clamped
// to 0..100, rounded.
std::int64_t booster_yearly_gift(std::int64_t capacity, std::int64_t enthusiasm);

struct BooksInput {
  std::int64_t prestige = 0;
  std::uint32_t wins = 0;
  std::uint32_t losses = 0;
  SeasonFinish finish = SeasonFinish::none;
  std::uint32_t home_games = 0;
  bool hosted_regional = false;
  bool hosted_super = false;
  std::int64_t conference_prestige_sum = 0;  // the program's conference, itself included
  std::int64_t conference_size = 1;
  std::int64_t booster_gifts = 0;
  std::int64_t payroll = 0;
  std::int64_t scholarship_players = 0;
  std::span<const FacilityRow> facilities;
  bool promotion = false;               // leagues with promotion pay one flat travel figure
  std::int64_t conference_travel = 0;   // travel to the conference's other campuses
  std::int64_t exit_fee = 0;
  std::optional<std::int64_t> grant;    // none before the program's first books
  std::int64_t reserves = 0;
};

struct ProgramBooks {
  std::int64_t conference = 0;
  std::int64_t tickets = 0;
  std::int64_t postseason = 0;
  std::int64_t boosters = 0;
  std::int64_t donors = 0;
  std::int64_t camps = 0;
  std::int64_t university = 0;  // the grant plus any rescue of the reserves
  std::int64_t salaries = 0;
  std::int64_t scholarships = 0;
  std::int64_t upkeep = 0;
  std::int64_t travel = 0;
  std::int64_t operations = 0;
  std::int64_t exit_fee = 0;
  GateFigures gate;
  std::int64_t reserves_change = 0;  // what the books add to the reserves; never below 0 after
  std::int64_t next_grant = 0;
};

ProgramBooks close_program_books(const BooksInput& in);

}  // namespace hm::engine
