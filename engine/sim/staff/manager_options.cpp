/*
 * Builds the picture of a game that the user sees when asked for a decision. Both sides, the
 * runners and the plays so far are copied out whatever the game's state. Odds, legal calls and the
 * staff's advice are added only at a pause, because only then is there something to decide. The
 * game is taken as const throughout, and advice is returned as an Action rather than carried out.
 */
#include "engine/sim/staff/manager_options.hpp"

#include "engine/sim/game.hpp"
#include "engine/sim/game_ops.hpp"
#include "engine/sim/staff/defensive_swap.hpp"
#include "engine/sim/staff/pitching_changes.hpp"
#include "engine/sim/staff_tactics.hpp"

namespace hm::engine {

namespace {

SideState side_state(const SimSide& side) {
  SideState s;
  for (std::size_t slot = 0; slot < kSlots; ++slot) {
    s.lineup[slot] = {side.fielders[slot].hitter.id, side.fielders[slot].position};
  }
  s.next_slot = side.next_slot;
  const Side& team = *side.side;
  // The used flags run parallel to the bench and bullpen lists, so the same index serves both, and
  // men already used are left out.
  for (std::size_t i = 0; i < team.bench.size(); ++i) {
    if (!side.bench_used[i]) s.bench.push_back(team.bench[i].id);
  }
  for (std::size_t i = 0; i < team.bullpen.size(); ++i) {
    if (!side.bullpen_used[i]) s.bullpen.push_back(team.bullpen[i].id);
  }
  const GamePitchingLine& cur = side.current_pitcher();
  s.pitcher = PitcherNow{cur.player, cur.pitches, cur.budget, pitcher_fatigue(cur)};
  s.line_score = side.line_score;
  s.runs = side.runs;
  s.hits = side.hits;
  s.errors = side.errors;
  s.batting = build_batting_lines(side);
  s.pitching = build_pitching_lines(side);
  return s;
}

// Gives the current matchup first, then alternatives for the side the user manages. When batting,
// these are unused bench hitters against the present pitcher; when fielding, unused relievers
// against the batter due up.
void add_odds(const SimGame& game, ManagerOptions& o) {
  const SimSide& bat = game.batting();
  const SimSide& fld = game.fielding();
  const bool home = game.batting_index() == kHome;
  const Hitter& batter = bat.fielders[bat.next_slot].hitter;
  const GamePitchingLine& cur = fld.current_pitcher();
  const double fatigue = pitcher_fatigue(cur);
  o.odds = matchup_summary(pa_probabilities(batter, cur.pitcher, fatigue, home));
  if (!game.user_side) return;
  if (*game.user_side == game.batting_index()) {
    const auto& bench = bat.side->bench;
    for (std::size_t i = 0; i < bench.size(); ++i) {
      if (bat.bench_used[i]) continue;
      o.bench_odds.push_back(
          {bench[i].id, matchup_summary(pa_probabilities(bench[i], cur.pitcher, fatigue, home))});
    }
  } else {
    const auto& pen = fld.side->bullpen;
    for (std::size_t i = 0; i < pen.size(); ++i) {
      if (fld.bullpen_used[i]) continue;
      // A reliever has no pitching line yet, so his fatigue comes from his rest instead of from
      // pitcher_fatigue.
      o.pen_odds.push_back({pen[i].id, matchup_summary(pa_probabilities(
                                           batter, pen[i], rest_fatigue(pen[i]), home))});
    }
  }
}

}  // namespace

// Checks run in order of priority and the first hit is returned. In the field a pitching change
// comes before a defensive swap, and at bat a pinch hitter comes before a bunt, so the bunt is
// judged only for a batter who is staying in.
std::optional<Action> staff_advice(const SimGame& game) {
  if (!game.user_side) return std::nullopt;
  const std::uint8_t user = *game.user_side;
  if (user == game.fielding_index()) {
    const SimSide& fld = game.fielding();
    if (const auto slot = should_pull_pitcher(game, game.first_pa_pending)) {
      return Action::pitcher(fld.side->bullpen[*slot].id);
    }
    // Defensive swaps are suggested only while first_pa_pending is set, whereas a pitching change
    // can be advised at any pause.
    if (game.first_pa_pending) {
      if (const auto swap = late_defensive_swap(game, user)) {
        return Action::defense(fld.side->bench[swap->second].id,
                               fld.fielders[swap->first].hitter.id);
      }
    }
    return std::nullopt;
  }
  const SimSide& bat = game.batting();
  if (const auto bench = staff_pinch_hitter(game))
    return Action::pinch_hit(bat.side->bench[*bench].id);
  if (staff_bunts(game, bat.fielders[bat.next_slot].hitter))
    return Action::make_call(PlayCall::bunt);
  return std::nullopt;
}

ManagerOptions manager_options(const SimGame& game) {
  ManagerOptions o;
  // A stop caused by a refused action does not count as a pause.
  o.paused = game.stop.has_value() && game.stop->paused;
  o.inning = game.inning;
  o.top = game.half == 0;
  o.outs = game.outs;
  for (std::size_t b = 0; b < 3; ++b) {
    // A runner holds only an index into the batting side's lines, so his player id is looked up
    // there. Empty bases keep the default.
    if (game.bases[b]) o.runners[b] = game.batting().lines[game.bases[b]->line].player;
  }
  o.sides = {side_state(game.sides[kAway]), side_state(game.sides[kHome])};
  o.plays = game.plays;
  o.subs = game.subs;
  if (!o.paused) return o;
  add_odds(game, o);
  o.calls = legal_calls(game);
  o.advice = staff_advice(game);
  return o;
}

}  // namespace hm::engine
