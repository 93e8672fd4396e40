// What a booster wants for his program, stored as a key text.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "engine/finance/facility_kind.hpp"

namespace hm::engine {

class Rng;

enum class WishKind : std::uint8_t { project, conference_title, postseason, cws, wins };

struct BoosterWish {
  WishKind kind = WishKind::postseason;
  FacilityKind facility = FacilityKind::stadium;  // for project
  std::uint32_t wins = 0;                         // for wins

  bool operator==(const BoosterWish&) const = default;
};

// "project:<facility key>", "conference_title", "postseason", "cws", "wins:<n>".
std::string wish_key(const BoosterWish& wish);
// "Build: <label>", "Win the conference", "Make the NCAA tournament", "Reach Omaha",
// "Win <n> games".
std::string wish_text(const BoosterWish& wish);
// Exact and case-sensitive; the count of a wins wish is a decimal 32-bit number that may
// carry a leading "+". Anything else is no wish.
std::optional<BoosterWish> parse_booster_wish(std::string_view text);

// A facility as the wish draw weighs it: kind and level.
using FacilityLevel = std::pair<FacilityKind, std::uint8_t>;

// Draws: one uniform u; below 0.4 a second uniform picks a facility weighted by the levels
// it can still grow (a project wish), unless none can grow; then, by u, the conference
// title, the postseason or the College World Series (prestige 55 or more), or a number of
// wins by prestige.
BoosterWish draw_booster_wish(std::int64_t prestige, std::span<const FacilityLevel> facilities, Rng& rng);

}  // namespace hm::engine
