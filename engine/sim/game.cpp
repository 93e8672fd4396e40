/*
 * Plays a whole game: start_game builds both sides, run_game alternates half-innings until the
 * game ends, and finish_game sets the pitching decisions and hands out the result. finish_game
 * needs a game with a winner and can run only once, since it moves the line scores, pitching lines
 * and plays out of the game. The game keeps pointers to both Side objects and to the generator, so
 * the caller must keep them alive until it is finished.
 */
#include "engine/sim/game.hpp"

#include <algorithm>
#include <cstdlib>
#include <numeric>

#include "engine/panic.hpp"
#include "engine/sim/game_ops.hpp"
#include "engine/sim/half_inning.hpp"

namespace hm::engine {

namespace {

// Enough for nearly every game, so plays and lines do not grow mid-game.
constexpr std::size_t kExpectedPlays = 128;
constexpr std::size_t kExpectedPitchers = 8;
constexpr std::size_t kExpectedSubstitutions = 16;
// Fifteen outs are five full innings.
constexpr std::uint32_t kWinOutsForStarter = 15;
constexpr int kRunRuleMargin = 10;
constexpr std::uint8_t kRegulation = 9;
constexpr std::uint8_t kRunRuleInning = 7;

void decide(SimGame& game) {
  HM_ASSERT(game.lead_change.has_value(), "a decided game had a lead change");
  const LeadChange& lc = *game.lead_change;
  const std::uint8_t winner = game.sides[kHome].runs > game.sides[kAway].runs ? kHome : kAway;
  HM_ASSERT(lc.side == winner, "a decided game had a lead change");
  std::vector<GamePitchingLine>& won = game.sides[winner].pitching;
  std::vector<GamePitchingLine>& lost = game.sides[1 - winner].pitching;

  std::size_t w = lc.winner_line;
  // A starter short of 15 outs passes the win to the reliever with the most outs, the earlier one
  // on a tie: after a starter with 12 outs, relievers with 6 and 9 leave it to the second. Index 0
  // can stand for no reliever found because setup_side puts the starter there.
  if (won[w].started && won[w].outs < kWinOutsForStarter && won.size() > 1) {
    std::size_t best = 0;
    for (std::size_t i = 0; i < won.size(); ++i) {
      if (won[i].started) continue;
      if (best == 0 || won[i].outs > won[best].outs) best = i;
    }
    if (best != 0) w = best;
  }
  won[w].decision = Decision::W;
  lost[lc.loser_line].decision = Decision::L;

  const std::size_t last = won.size() - 1;
  GamePitchingLine& closer = won[last];
  // Only the last pitcher can earn the save, and not if he has the win. Three outs with a lead of
  // one to three, one out in a save situation, or nine outs with any lead is enough.
  if (last != w) {
    const bool short_save = closer.lead_at_entry >= 1 && closer.lead_at_entry <= 3 && closer.outs >= 3;
    const bool tying_run = closer.outs >= 1 && closer.save_situation;
    const bool long_save = closer.lead_at_entry >= 1 && closer.outs >= 9;
    if (short_save || tying_run || long_save) closer.decision = Decision::S;
  }
}

}  // namespace

SimSide setup_side(const Side& side) {
  HM_ASSERT(side.lineup.size() == kSlots, "lineup needs nine");
  SimSide s;
  s.side = &side;
  // Room for the nine starters and every bench player once.
  s.lines.reserve(kSlots + side.bench.size());
  s.line_slot.reserve(kSlots + side.bench.size());
  for (std::size_t slot = 0; slot < kSlots; ++slot) {
    const LineupEntry& entry = side.lineup[slot];
    GameBattingLine line;
    line.player = entry.hitter.id;
    line.position = entry.position;
    s.lines.push_back(line);
    s.line_slot.push_back(static_cast<std::uint8_t>(slot));
    // Starters' lines have the same index as their slot. line_slot leads from a line to its slot,
    // slot_line from a slot to its line.
    s.slot_line[slot] = static_cast<std::uint32_t>(slot);
    s.fielders[slot] = Fielder{entry.hitter, entry.position};
  }
  s.bench_used.assign(side.bench.size(), 0);
  s.bullpen_used.assign(side.bullpen.size(), 0);
  s.pitching.reserve(std::min<std::size_t>(side.bullpen.size() + 1, kExpectedPitchers));
  GamePitchingLine starter;
  starter.player = side.starter.id;
  starter.started = true;
  starter.pitcher = side.starter;
  starter.budget = start_limit(side.starter);
  s.pitching.push_back(starter);
  s.line_score.reserve(12);
  refresh_fielding(s);
  return s;
}

SimGame start_game(const Side& away, const Side& home, bool run_rule, Rng& rng) {
  SimGame game;
  game.sides[kAway] = setup_side(away);
  game.sides[kHome] = setup_side(home);
  game.run_rule = run_rule;
  game.rng = &rng;
  game.plays.reserve(kExpectedPlays);
  game.scored.reserve(PlayMoves::kCapacity);
  game.subs.reserve(kExpectedSubstitutions);
  return game;
}

bool game_ends_after_half(const SimGame& game) {
  const int home = static_cast<int>(game.sides[kHome].runs);
  const int away = static_cast<int>(game.sides[kAway].runs);
  const bool run_rule_time = game.run_rule && game.inning >= kRunRuleInning;
  // After the top half only a home lead can end the game, since the home side still has to bat
  // when behind. With the run rule in the seventh, home ahead 12-2 ends it here, while away ahead
  // 12-2 must wait for the bottom half.
  if (game.half == 0) {
    return (game.inning >= kRegulation && home > away) ||
           (run_rule_time && home - away >= kRunRuleMargin);
  }
  // After the bottom half either side's lead counts, and a tie goes on to another inning.
  return (game.inning >= kRegulation && home != away) ||
         (run_rule_time && std::abs(home - away) >= kRunRuleMargin);
}

void run_game(SimGame& game) {
  while (true) {
    play_half_inning(game);
    if (game.over || game.stop || game_ends_after_half(game)) return;
    if (game.half == 0) {
      game.half = 1;
    } else {
      HM_ASSERT(game.inning < 255, "the game ran past 255 innings");
      game.half = 0;
      ++game.inning;
    }
  }
}

std::vector<GameBattingLine> build_batting_lines(const SimSide& side) {
  std::vector<std::size_t> order(side.lines.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return side.line_slot[a] < side.line_slot[b];
  });
  std::vector<GameBattingLine> lines;
  lines.reserve(order.size());
  for (std::size_t i : order) lines.push_back(side.lines[i]);
  return lines;
}

std::vector<GamePitchingLine> build_pitching_lines(const SimSide& side) { return side.pitching; }

GameResult finish_game(SimGame& game) {
  GameResult result;
  // Must come before the moves below, as it writes the decisions into the pitching lines.
  decide(game);
  SimSide& away = game.sides[kAway];
  SimSide& home = game.sides[kHome];
  result.away_line_score = std::move(away.line_score);
  result.home_line_score = std::move(home.line_score);
  result.away_batting = build_batting_lines(away);
  result.home_batting = build_batting_lines(home);
  result.away_pitching = std::move(away.pitching);
  result.home_pitching = std::move(home.pitching);
  result.plays = std::move(game.plays);
  result.away_runs = away.runs;
  result.home_runs = home.runs;
  result.away_hits = away.hits;
  result.home_hits = home.hits;
  result.away_errors = away.errors;
  result.home_errors = home.errors;
  return result;
}

GameResult simulate_game(const Side& away, const Side& home, bool run_rule, Rng& rng) {
  SimGame game = start_game(away, home, run_rule, rng);
  run_game(game);
  return finish_game(game);
}

}  // namespace hm::engine
