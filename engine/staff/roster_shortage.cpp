/*
 * Compares the roster with the least a game needs, one hitter per fill-order position and one
 * pitcher, and words the result. A roster short of both reports only the hitters.
 */
#include "engine/staff/roster_shortage.hpp"

namespace hm::engine {

std::optional<RosterShortage> roster_shortage(const GameRoster& roster) {
  if (roster.hitters.size() < kFillOrder.size()) return RosterShortage::fewer_than_nine_hitters;
  if (roster.pitchers.empty()) return RosterShortage::no_pitcher;
  return std::nullopt;
}

std::string roster_shortage_text(RosterShortage shortage, std::string_view school) {
  std::string text(school);
  text +=
      shortage == RosterShortage::no_pitcher ? " has no pitcher" : " has fewer than nine hitters";
  return text;
}

}  // namespace hm::engine
