// The league rules of a save: chosen when the save is created, read-only afterwards.
#pragma once

#include <cstdint>

#include "engine/conference_tournaments.hpp"

namespace hm::app {

// Field order is the order of the JSON keys. The defaults stand for a NULL column and for
// every key the stored JSON leaves out. Ranges are checked only when a save is created.
struct Rules {
  std::uint64_t field = 64;  // programs in the national tournament
  bool automatic_bids = true;
  engine::ConferenceTournaments conference_tournaments = engine::ConferenceTournaments::standard;
  bool hosting_standards = true;
  std::int32_t conference_weekends = 10;  // of the 14 weekends, counted back from the last
  bool midweek_games = true;
  bool coach_firing = true;
  bool conference_invites = true;
  std::uint8_t promotion = 0;  // 0: conferences as they are; n: tiers swapping up to n

  bool operator==(const Rules&) const = default;
};

}  // namespace hm::app
