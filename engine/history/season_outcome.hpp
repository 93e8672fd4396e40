// One program's closed season as the story finder reads it.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/season_finish.hpp"

namespace hm::engine {

struct SeasonOutcome {
  std::optional<std::uint32_t> rpi_rank;        // none when the season has no final RPI rank
  std::optional<std::uint32_t> preseason_rank;  // none when unranked in the preseason
  std::int64_t program_id = 0;
  std::int64_t prestige_before = 0;
  std::int64_t prestige_after = 0;
  std::int32_t year = 0;
  std::uint32_t w = 0, l = 0;
  std::uint32_t conf_rank = 0;  // 1 is first
  SeasonFinish finish = SeasonFinish::none;
  bool operator==(const SeasonOutcome&) const = default;
};

// Reached the championship series (cws, finals or champion).
constexpr bool reached_cws(SeasonFinish f) { return f >= SeasonFinish::cws; }
// Played in the national tournament (regional or deeper).
constexpr bool made_tournament(SeasonFinish f) { return f >= SeasonFinish::regional; }

}  // namespace hm::engine
