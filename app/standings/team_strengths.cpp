#include "app/standings/team_strengths.hpp"

#include <algorithm>
#include <vector>

#include "app/lineup/card_check.hpp"
#include "app/lineup/game_roster.hpp"
#include "engine/staff/auto_lineup.hpp"
#include "engine/staff/pitcher_rankings.hpp"

namespace hm::app {

namespace {

constexpr std::size_t kLineupSize = 9;

engine::TeamStrength staff_strength(const engine::GameRoster& roster) {
  if (roster.hitters.size() < kLineupSize || roster.pitchers.empty()) {
    return engine::kShortRosterStrength;
  }
  const std::vector<engine::LineupSlot> lineup = engine::auto_lineup(roster.hitters).value();
  const std::vector<std::size_t> rotation = engine::pick_rotation(roster.pitchers);
  const std::vector<std::size_t> relievers = engine::rank_bullpen(roster.pitchers, rotation);
  return engine::lineup_strength(roster.hitters, lineup, roster.pitchers, rotation, relievers);
}

// The card's closer, then its setup man, then the rest of the bullpen in the staff's order.
engine::TeamStrength card_strength(const engine::GameRoster& roster,
                                   const engine::CheckedCard& card) {
  std::vector<std::size_t> relievers;
  if (card.closer) relievers.push_back(*card.closer);
  if (card.setup) relievers.push_back(*card.setup);
  for (std::size_t i : engine::rank_bullpen(roster.pitchers, card.rotation)) {
    if (i != card.closer && i != card.setup) relievers.push_back(i);
  }
  return engine::lineup_strength(roster.hitters, card.lineup, roster.pitchers, card.rotation,
                                 relievers);
}

}  // namespace

std::unordered_map<std::int64_t, engine::TeamStrength> team_strengths(
    SQLite::Database& db, std::optional<std::int64_t> user_program) {
  const GameRosters rosters = load_rostered_players(db, std::nullopt);
  std::unordered_map<std::int64_t, engine::TeamStrength> out;
  out.reserve(rosters.size());
  for (const auto& [program, roster] : rosters) out.emplace(program, staff_strength(roster));
  if (!user_program) return out;

  const auto cards = load_saved_cards(db, rosters);
  const auto card = cards.find(*user_program);
  const auto roster = rosters.find(*user_program);
  if (card != cards.end() && roster != rosters.end()) {
    out[*user_program] = card_strength(roster->second, card->second);
  }
  return out;
}

}  // namespace hm::app
