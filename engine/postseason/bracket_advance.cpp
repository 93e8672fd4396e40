/*
 * Works out a bracket's next move from nothing but its seeds and results, so it keeps no state
 * between calls. bracket_advance checks the seed count, waits while a game is unplayed, then files
 * the results by slot and hands them to the rules of the format. Those rules look for the first
 * round without results and either ask for its games or name the champion. States the rules could
 * not have produced are reported by throwing InternalError.
 */
#include "engine/postseason/bracket_advance.hpp"

#include <array>
#include <string>

#include "engine/panic.hpp"

namespace hm::engine {
namespace {

constexpr std::size_t kMaxSlot = 7;

// A played game's winner and loser.
struct Result {
  std::int64_t winner = 0;
  std::int64_t loser = 0;
};

// The played games by slot; every game is known to be played here.
using Slots = std::array<std::optional<Result>, kMaxSlot + 1>;

Slots by_slot(BracketFormat format, std::span<const BracketGame> games) {
  // The highest slot the format may use; the array itself has room for double elimination, with
  // index 0 unused.
  const std::size_t last_slot = format == BracketFormat::double_elim ? 7
                                : format == BracketFormat::series    ? 3
                                                                     : 1;
  Slots slots{};
  for (const BracketGame& g : games) {
    // Must come before slots is indexed, because a slot above 7 would read past the array.
    HM_ASSERT(g.slot >= 1 && g.slot <= last_slot, std::string(bracket_format_name(format)) +
                                                      " bracket game in slot " +
                                                      std::to_string(g.slot));
    HM_ASSERT(!slots[g.slot], std::string(bracket_format_name(format)) +
                                  " bracket has two games in slot " + std::to_string(g.slot));
    // bracket_advance has already returned if a winner or loser was missing, so both can be
    // dereferenced.
    slots[g.slot] = Result{*g.winner, *g.loser};
  }
  return slots;
}

std::size_t seed_index(std::span<const std::int64_t> seeds, std::int64_t program) {
  for (std::size_t i = 0; i < seeds.size(); ++i) {
    if (seeds[i] == program) return i;
  }
  // HM_PANIC throws, so no return is needed after it.
  HM_PANIC("bracket game of program " + std::to_string(program) + " outside the bracket");
}

// The better seed is at home.
NextGame seeded_game(std::span<const std::int64_t> seeds, std::int64_t a, std::int64_t b,
                     std::uint32_t day_offset, std::uint8_t slot) {
  // A lower index is a better seed: with seeds 40, 10, 30, 20 and the pair 20, 10, the indexes are
  // 3 and 1, so 10 becomes the home team.
  if (seed_index(seeds, b) < seed_index(seeds, a)) std::swap(a, b);
  return {a, b, day_offset, slot};
}

BracketOutcome games_outcome(std::vector<NextGame> games) {
  return {BracketOutcome::Kind::games, std::move(games), 0};
}

BracketOutcome champion_outcome(std::int64_t champion) {
  return {BracketOutcome::Kind::champion, {}, champion};
}

// Games exist for exactly the slots 1..count, count one of 0, 2, 4, 5, 6, 7:
// every game the rules ask for is created with the ones it depends on.
void check_double_elim_slots(const Slots& s) {
  // Counts the unbroken run of filled slots from 1; the loop below then rejects a result beyond
  // the first gap.
  std::size_t count = 0;
  while (count < kMaxSlot && s[count + 1]) ++count;
  for (std::size_t slot = count + 1; slot <= kMaxSlot; ++slot) {
    HM_ASSERT(!s[slot], "DoubleElim bracket game in slot " + std::to_string(slot) +
                            " without the games before it");
  }
  // Slots 1 and 2 are requested together, as are 3 and 4, so one of a pair without the other
  // cannot arise here. Slots 5, 6 and 7 come singly.
  HM_ASSERT(count != 1 && count != 3, "DoubleElim bracket with half a round");
}

BracketOutcome advance_double_elim(std::span<const std::int64_t> seeds, const Slots& s) {
  check_double_elim_slots(s);
  // Both opening games exist once slot 1 does, thanks to the check above; the later tests rely on
  // it in the same way.
  if (!s[1]) {
    return games_outcome({{seeds[0], seeds[3], 0, 1}, {seeds[1], seeds[2], 0, 2}});
  }
  // Slot 3 pairs the two losers, and its loser is out. Slot 4 pairs the two unbeaten teams.
  if (!s[3]) {
    return games_outcome({seeded_game(seeds, s[1]->loser, s[2]->loser, 1, 3),
                          seeded_game(seeds, s[1]->winner, s[2]->winner, 1, 4)});
  }
  // Both teams have one loss here, so the loser is out and the winner reaches the final.
  if (!s[5]) return games_outcome({seeded_game(seeds, s[4]->loser, s[3]->winner, 2, 5)});
  // The unbeaten winner of slot 4 is at home in the final; its opponent needs two wins.
  if (!s[6]) return games_outcome({{s[4]->winner, s[5]->winner, 3, 6}});
  // If the unbeaten team loses slot 6, both have one loss and slot 7 decides.
  if (s[6]->winner == s[4]->winner) return champion_outcome(s[4]->winner);
  if (!s[7]) return games_outcome({{s[4]->winner, s[5]->winner, 4, 7}});
  return champion_outcome(s[7]->winner);
}

BracketOutcome advance_series(std::span<const std::int64_t> seeds, const Slots& s) {
  std::size_t played = 0;
  std::array<std::size_t, 2> wins{};
  for (std::size_t slot = 1; slot <= 3; ++slot) {
    if (!s[slot]) continue;
    ++played;
    // seed_index also rejects a winner that is not one of the two seeds.
    ++wins[seed_index(seeds, s[slot]->winner)];
  }
  if (wins[0] >= 2) return champion_outcome(seeds[0]);
  if (wins[1] >= 2) return champion_outcome(seeds[1]);
  // At most two games are played here, since three would give one team two wins, so the index
  // stays within 3. A result in slot 2 without slot 1 gives played 1 and fails on s[2].
  HM_ASSERT(!s[played + 1], "Series bracket games out of slot order");
  // The count of played games sets both day and slot: after one game, slot 2 is due on day offset
  // 1.
  return games_outcome({{seeds[0], seeds[1], static_cast<std::uint32_t>(played),
                         static_cast<std::uint8_t>(played + 1)}});
}

BracketOutcome advance_single(std::span<const std::int64_t> seeds, const Slots& s) {
  if (s[1]) return champion_outcome(s[1]->winner);
  return games_outcome({{seeds[0], seeds[1], 0, 1}});
}

}  // namespace

BracketOutcome bracket_advance(BracketFormat format, std::span<const std::int64_t> seeds,
                               std::span<const BracketGame> games) {
  HM_ASSERT(seeds.size() == bracket_team_count(format),
            std::string(bracket_format_name(format)) + " bracket needs " +
                std::to_string(bracket_team_count(format)) + " seeds, has " +
                std::to_string(seeds.size()));
  // One unplayed game is enough to return the default outcome, wait. This runs before by_slot,
  // which needs complete results; an empty list passes on and yields the opening games.
  for (const BracketGame& g : games) {
    if (!g.winner || !g.loser) return {};
  }
  const Slots slots = by_slot(format, games);
  switch (format) {
    case BracketFormat::double_elim:
      return advance_double_elim(seeds, slots);
    case BracketFormat::series:
      return advance_series(seeds, slots);
    case BracketFormat::single:
      return advance_single(seeds, slots);
  }
  HM_PANIC("unknown bracket format");
}

}  // namespace hm::engine
