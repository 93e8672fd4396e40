/*
 * Returns at the first rule broken, as a view of a string literal that stays valid. Nine entries
 * with each of nine positions held once also rule out SP and RP, which would leave a position
 * empty.
 */
#include "engine/staff/validate_lineup.hpp"

namespace hm::engine {

std::optional<std::string_view> validate_lineup(std::span<const LineupSlot> lineup) {
  if (lineup.size() != kFillOrder.size()) return "a lineup needs nine hitters";
  for (std::size_t i = 0; i < lineup.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      if (lineup[i].hitter == lineup[j].hitter) return "a player can only bat once";
    }
  }
  for (Position p : kFillOrder) {
    std::size_t held = 0;
    for (const LineupSlot& slot : lineup) held += slot.position == p;
    if (held != 1) return "every position and DH needs exactly one player";
  }
  return std::nullopt;
}

}  // namespace hm::engine
