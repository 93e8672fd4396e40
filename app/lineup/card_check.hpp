// The checks a saved lineup card must pass against a roster, with the messages the user
// sees, and the checked card the games are built from.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "app/lineup/game_roster.hpp"
#include "app/lineup/lineup_card.hpp"
#include "engine/staff/lineup_types.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

// The order with its players as indices into the roster's hitters, or the first failed
// check's message: "a player in the lineup isn't on the roster", then the lineup's own.
std::variant<std::vector<engine::LineupSlot>, std::string_view> checked_lineup(
    const std::vector<Slot>& order, const engine::GameRoster& roster);

// The depth rows as a card stores them, each backup named by his player id.
std::vector<Depth> depth_entries(const std::vector<engine::Hitter>& hitters,
                                 const std::vector<engine::DepthRow>& rows);

// The checked card (players as indices into this roster), or the first failed check's
// message, in order: the lineup's players on the roster, the lineup itself, the rotation,
// the closer, the setup man. The depth chart never fails a card. Touches nothing.
std::variant<engine::CheckedCard, std::string_view> validate_lineup_card(
    const Card& card, const engine::GameRoster& roster);

// The depth chart's checks before a card is saved, entry by entry in the card's order (each
// entry: its spot in the lineup, the spot's first entry, its rest line, its backup a roster
// hitter outside the lineup); the first failing message. The order has passed its checks.
std::optional<std::string_view> check_depth_entries(const Card& card,
                                                    const engine::GameRoster& roster);

// The card's stored depth rows in fill order, the first row of each position only, for
// positions that have one: rest lines capped at 100, a backup only while he is a roster
// hitter outside the lineup.
std::vector<engine::DepthRow> resolve_depth_chart(const Card& card, const engine::GameRoster& roster,
                                                  const std::vector<engine::LineupSlot>& lineup);

// The saved cards that pass their checks, for the programs in `rosters`. A card that
// fails is left out (its program plays the staff's card) and its rows stay stored.
std::unordered_map<std::int64_t, engine::CheckedCard> load_saved_cards(SQLite::Database& db,
                                                                       const GameRosters& rosters);

}  // namespace hm::app
