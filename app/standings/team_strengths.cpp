/*
 * Measures the four units of every rostered program and keeps the result between calls. Both
 * public functions go through measure, which takes the staff measure as a callback: team_strengths
 * works out each one, while kept_team_strengths reuses those whose roster has not changed. The
 * user program's card, if there is one, replaces its staff measure at the end. Kept results hang
 * on a write stamp, taken before the rosters are read and compared again before storing.
 */
#include "app/standings/team_strengths.hpp"

#include <algorithm>
#include <array>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

#include "app/db/kept_place.hpp"
#include "app/lineup/card_check.hpp"
#include "app/lineup/game_roster.hpp"
#include "engine/staff/auto_lineup.hpp"
#include "engine/staff/pitcher_rankings.hpp"

namespace hm::app {

namespace {

constexpr std::size_t kLineupSize = 9;

// The size check comes first because the lineup is unwrapped with value(), which needs enough
// hitters to fill nine slots. The bullpen is ranked after the rotation, since it depends on who
// starts.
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
    // An empty optional differs from every index, so a card without a closer or setup man drops
    // nobody here. Named relievers are skipped because they already stand at the front.
    if (i != card.closer && i != card.setup) relievers.push_back(i);
  }
  return engine::lineup_strength(roster.hitters, card.lineup, roster.pitchers, card.rotation,
                                 relievers);
}

// The strengths of the last stamp, one entry with the user program's card and one without;
// and the rosters last measured with each one's staff measure, which is a function of the
// roster alone, so a roster equal to one measured before is not measured again.
struct KeptStrengths {
  struct Entry {
    WriteStamp stamp;
    std::optional<std::int64_t> user_program;
    std::shared_ptr<const TeamStrengths> strengths;
  };
  struct Measured {
    engine::GameRoster roster;
    engine::TeamStrength strength;
  };
  std::mutex mutex;
  std::array<std::optional<Entry>, 2> entries;
  // Held for a whole measurement, so one thread at a time does the work. `mutex` is taken inside
  // it for short lookups and stores; taking them the other way round could deadlock.
  std::mutex loading;
  std::unordered_map<std::int64_t, Measured> measured;  // under `loading`

  std::shared_ptr<const TeamStrengths> matching(const WriteStamp& stamp,
                                                std::optional<std::int64_t> user_program) {
    std::lock_guard<std::mutex> lock(mutex);
    // Index 1 is for calls with a user program, 0 for calls without. A different user program
    // fails the comparison, and its result later replaces the entry.
    const auto& entry = entries[user_program ? 1 : 0];
    if (entry && entry->stamp == stamp && entry->user_program == user_program) return entry->strengths;
    return nullptr;
  }
  void store(Entry entry) {
    std::lock_guard<std::mutex> lock(mutex);
    entries[entry.user_program ? 1 : 0] = std::move(entry);
  }
};

// Every program's staff measure, then the user program's card measure: the map
// team_strengths builds, in the same order.
TeamStrengths measure(SQLite::Database& db, const GameRosters& rosters,
                      std::optional<std::int64_t> user_program,
                      const std::function<engine::TeamStrength(std::int64_t, const engine::GameRoster&)>& staff) {
  TeamStrengths out;
  // An unordered_map's iteration order depends on its bucket count and insertions, so fresh and
  // kept results share this one builder.
  out.reserve(rosters.size());
  for (const auto& [program, roster] : rosters) out.emplace(program, staff(program, roster));
  if (!user_program) return out;

  const auto cards = load_saved_cards(db, rosters);
  const auto card = cards.find(*user_program);
  const auto roster = rosters.find(*user_program);
  if (card != cards.end() && roster != rosters.end()) {
    // Overwrites the entry added above and so leaves the iteration order alone. Without a saved
    // card for the program, the staff measure stands.
    out[*user_program] = card_strength(roster->second, card->second);
  }
  return out;
}

}  // namespace

TeamStrengths team_strengths(SQLite::Database& db, std::optional<std::int64_t> user_program) {
  return measure(db, load_rostered_players(db, std::nullopt), user_program,
                 [](std::int64_t, const engine::GameRoster& roster) { return staff_strength(roster); });
}

std::shared_ptr<const TeamStrengths> kept_team_strengths(SQLite::Database& db,
                                                         std::optional<std::int64_t> user_program) {
  const KeptPlace place = kept_tables_place(db);
  const std::optional<WriteStamp> before = place.stamp;
  // Without a stamp a result could not be matched later, so it is worked out and not kept.
  if (!before) return std::make_shared<const TeamStrengths>(team_strengths(db, user_program));
  auto& slot = place.slots->get<KeptStrengths>();
  // Tried before taking `loading`, so a hit does not wait for a measurement in progress.
  if (auto kept = slot.matching(*before, user_program)) return kept;
  std::lock_guard<std::mutex> loading(slot.loading);
  // Another thread may have stored this very result while this one waited for the lock.
  if (auto kept = slot.matching(*before, user_program)) return kept;
  const GameRosters rosters = load_rostered_players(db, std::nullopt);
  // Filled from scratch rather than updated in place, so programs that no longer have a roster
  // drop out.
  std::unordered_map<std::int64_t, KeptStrengths::Measured> measured;
  measured.reserve(rosters.size());
  auto fresh = std::make_shared<const TeamStrengths>(measure(
      db, rosters, user_program, [&](std::int64_t program, const engine::GameRoster& roster) {
        const auto before_measured = slot.measured.find(program);
        const engine::TeamStrength strength =
            before_measured != slot.measured.end() && before_measured->second.roster == roster
                ? before_measured->second.strength
                : staff_strength(roster);
        // This is the staff measure even for the user program; its card measure goes into the
        // result alone and never reaches this map.
        measured.emplace(program, KeptStrengths::Measured{roster, strength});
        return strength;
      }));
  // Replaced after measuring has ended, because the callback still looks up the old map.
  slot.measured = std::move(measured);
  // A write during the load changes the stamp, and the result may then not belong to `before`. It
  // is still returned, but not stored.
  if (kept_tables_place(db).stamp == before) slot.store({*before, user_program, fresh});
  return fresh;
}

}  // namespace hm::app
