/*
 * Turns a card that names players by id into one that names them by index into a given roster,
 * stopping at the first failed check. The batting order is resolved first, then the rotation and
 * the two relievers, and last the depth chart, which needs the finished lineup. Depth entries have
 * two treatments: before saving they are checked strictly, while stored ones are trimmed to what
 * still fits the roster. The resulting indices hold only for the roster they were resolved
 * against, as long as its players keep their order.
 */
#include "app/lineup/card_check.hpp"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/staff/depth_chart.hpp"
#include "engine/staff/validate_lineup.hpp"

namespace hm::app {

namespace {

template <class Player>
std::optional<std::size_t> index_of_id(const std::vector<Player>& players, std::int64_t id) {
  const auto it = std::find_if(players.begin(), players.end(),
                               [&](const Player& p) { return p.id == id; });
  if (it == players.end()) return std::nullopt;
  return static_cast<std::size_t>(it - players.begin());
}

bool in(const std::vector<std::size_t>& list, std::size_t i) {
  return std::find(list.begin(), list.end(), i) != list.end();
}

}  // namespace

std::variant<std::vector<engine::LineupSlot>, std::string_view> checked_lineup(
    const std::vector<Slot>& order, const engine::GameRoster& roster) {
  std::vector<engine::LineupSlot> lineup;
  for (const Slot& slot : order) {
    const std::optional<std::size_t> hitter = index_of_id(roster.hitters, slot.player_id);
    if (!hitter) return std::string_view("a player in the lineup isn't on the roster");
    lineup.push_back({*hitter, slot.position});
  }
  // The lineup rules work on roster indices, so they run only once every id has been resolved; an
  // unknown player is therefore reported before any other problem of the order.
  if (const std::optional<std::string_view> problem = engine::validate_lineup(lineup)) return *problem;
  return lineup;
}

std::vector<Depth> depth_entries(const std::vector<engine::Hitter>& hitters,
                                 const std::vector<engine::DepthRow>& rows) {
  std::vector<Depth> out;
  for (const engine::DepthRow& r : rows) {
    std::optional<std::int64_t> backup;
    // The index is used without a bounds check, so the rows must have been built against this same
    // list of hitters.
    if (r.backup) backup = hitters[*r.backup].id;
    out.push_back({r.position, backup, r.rest_below});
  }
  return out;
}

std::optional<std::string_view> check_depth_entries(const Card& card,
                                                    const engine::GameRoster& roster) {
  const auto in_order = [&](auto&& match) {
    return std::any_of(card.order.begin(), card.order.end(), match);
  };
  for (auto entry = card.depth.begin(); entry != card.depth.end(); ++entry) {
    if (!in_order([&](const Slot& s) { return s.position == entry->position; })) {
      return "the depth chart has a spot that isn't in the lineup";
    }
    // Searches only the entries before this one, so the first entry for a spot passes and the
    // second one fails.
    if (std::any_of(card.depth.begin(), entry,
                    [&](const Depth& d) { return d.position == entry->position; })) {
      return "a spot can only have one backup";
    }
    // read_depth accepts values up to 255, so 101 to 255 are turned down here.
    if (entry->rest_below > 100) return "rest lines run from 0 to 100";
    // An entry without a backup is valid and carries only its rest line, so the roster checks
    // below don't apply to it.
    if (!entry->backup) continue;
    if (!index_of_id(roster.hitters, *entry->backup)) return "a backup isn't on the roster";
    if (in_order([&](const Slot& s) { return s.player_id == *entry->backup; })) {
      return "a backup can't also start";
    }
  }
  return std::nullopt;
}

std::vector<engine::DepthRow> resolve_depth_chart(const Card& card, const engine::GameRoster& roster,
                                                  const std::vector<engine::LineupSlot>& lineup) {
  std::vector<engine::DepthRow> rows;
  // Walking the fill order rather than the card's own list is what sorts the rows, and taking the
  // first match drops later duplicates of a position.
  for (engine::Position position : engine::kFillOrder) {
    const auto stored = std::find_if(card.depth.begin(), card.depth.end(),
                                     [&](const Depth& d) { return d.position == position; });
    if (stored == card.depth.end()) continue;
    // A stored rest line of 120 becomes 100. The comparison is made as int and the result, at most
    // 100, fits the narrower type.
    engine::DepthRow row{position, std::nullopt,
                         static_cast<std::uint8_t>(std::min<int>(stored->rest_below, 100))};
    if (stored->backup) {
      const std::optional<std::size_t> backup = index_of_id(roster.hitters, *stored->backup);
      const bool starts = backup && std::any_of(lineup.begin(), lineup.end(),
                                                [&](const engine::LineupSlot& s) {
                                                  return s.hitter == *backup;
                                                });
      // A backup who has left the roster or now starts is dropped, but the row stays with its rest
      // line, so one stale player doesn't lose the rest of the entry.
      if (backup && !starts) row.backup = backup;
    }
    rows.push_back(row);
  }
  return rows;
}

std::variant<engine::CheckedCard, std::string_view> validate_lineup_card(
    const Card& card, const engine::GameRoster& roster) {
  engine::CheckedCard checked;
  auto lineup = checked_lineup(card.order, roster);
  if (const auto* problem = std::get_if<std::string_view>(&lineup)) return *problem;
  checked.lineup = std::move(std::get<std::vector<engine::LineupSlot>>(lineup));

  if (card.rotation.empty()) return std::string_view("the rotation needs four starters");
  for (std::int64_t id : card.rotation) {
    const std::optional<std::size_t> pitcher = index_of_id(roster.pitchers, id);
    if (!pitcher) return std::string_view("a starter isn't on the roster");
    checked.rotation.push_back(*pitcher);
  }
  // Counted after the ids are resolved, so five starters with one unknown among them are reported
  // as a roster problem, not as a wrong count.
  if (checked.rotation.size() != 4) return std::string_view("the rotation needs four starters");
  // Compares each starter with those before him. With indices 3, 7, 3, 5 the search at i = 2
  // covers 3 and 7, finds the 3 at the front instead of reaching its end, and the card fails.
  for (std::size_t i = 1; i < checked.rotation.size(); ++i) {
    if (std::find(checked.rotation.begin(), checked.rotation.begin() + static_cast<std::ptrdiff_t>(i),
                  checked.rotation[i]) != checked.rotation.begin() + static_cast<std::ptrdiff_t>(i)) {
      return std::string_view("a pitcher can only start once in the rotation");
    }
  }

  if (card.closer) {
    checked.closer = index_of_id(roster.pitchers, *card.closer);
    if (!checked.closer) return std::string_view("the closer isn't on the roster");
    if (in(checked.rotation, *checked.closer)) return std::string_view("the closer can't also start");
  }
  if (card.setup) {
    checked.setup = index_of_id(roster.pitchers, *card.setup);
    if (!checked.setup) return std::string_view("the setup man isn't on the roster");
    if (in(checked.rotation, *checked.setup)) return std::string_view("the setup man can't also start");
    // The setup man is known to be set here, so on a card without a closer this compares a value
    // with an empty optional and is false.
    if (checked.setup == checked.closer) return std::string_view("the setup man can't also close");
  }

  // A card with no depth entries gets a chart worked out from the roster and lineup. A single
  // stored entry is enough to turn that off, and positions without an entry then get no row.
  checked.depth = card.depth.empty() ? engine::auto_depth_chart(roster.hitters, checked.lineup)
                                     : resolve_depth_chart(card, roster, checked.lineup);
  return checked;
}

std::unordered_map<std::int64_t, engine::CheckedCard> load_saved_cards(SQLite::Database& db,
                                                                       const GameRosters& rosters) {
  std::unordered_map<std::int64_t, engine::CheckedCard> checked;
  for (const auto& [program, card] : load_lineup_cards(db, std::nullopt)) {
    const auto roster = rosters.find(program);
    if (roster == rosters.end()) continue;
    auto result = validate_lineup_card(card, roster->second);
    // The message of a failing card is dropped here; callers can tell only by the program's
    // absence from the map.
    if (auto* ok = std::get_if<engine::CheckedCard>(&result)) checked.emplace(program, std::move(*ok));
  }
  return checked;
}

}  // namespace hm::app
