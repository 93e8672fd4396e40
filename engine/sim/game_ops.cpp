/*
 * Changes a game's state in small steps and turns each event into a Play. Outs, runs and fielding
 * credits are written straight to the box lines, while the lines of scoring runners also gather in
 * game.scored. move_runners then compares bases_before with bases and scored to work out who went
 * where, so it has to run after the event's runs and outs are in. Substitutions append new lines
 * and leave old ones in place, which keeps line indexes held by runners valid.
 */
#include "engine/sim/game_ops.hpp"

#include <cmath>
#include <limits>

#include "engine/sim/fielding.hpp"
#include "engine/sim/pa_model.hpp"

namespace hm::engine {

void refresh_fielding(SimSide& side) {
  side.slot_at.fill(kNoSlot);
  for (std::size_t slot = kSlots; slot-- > 0;) {
    // A position past DH in the enum gets no entry, which keeps it from indexing slot_at.
    const Position p = side.fielders[slot].position;
    // Walking backwards leaves the first slot in batting order at each position.
    if (p <= Position::DH) side.slot_at[index_of(p)] = static_cast<std::int8_t>(slot);
  }
  // Zero is also what a rating of 50 gives, so a side with nobody at catcher counts as average.
  side.catcher_arm = 0;
  side.catcher_glove = 0;
  if (const Fielder* c = side.fielder_at(Position::C)) {
    // A player not listed as a catcher loses 8 glove points: a rating of 60 gives 0.2 instead of
    // 1.0. His arm is not reduced.
    const double penalty = c->hitter.listed == Position::C ? 0.0 : 8.0;
    side.catcher_arm = primed(c->hitter.ratings[HitterRating::arm]);
    side.catcher_glove = (c->hitter.ratings[HitterRating::c_glove] - penalty - 50.0) / 10.0;
  }
}

void credit_fielder(SimSide& side, Position at, double oaa, double rng, double arm) {
  GameBattingLine* line = side.fielder_line(at);
  // Leaving before any total changes keeps the pitcher's def in step with the fielders' fld.
  if (line == nullptr) return;
  line->oaa += oaa;
  line->rng += rng;
  line->arm += arm;
  line->fld += rng + arm;
  side.current_pitcher().def += rng + arm;
}

void add_putout(SimSide& side, Position at) {
  if (GameBattingLine* line = side.fielder_line(at)) ++line->po;
}

void add_assist(SimSide& side, Position at) {
  if (GameBattingLine* line = side.fielder_line(at)) ++line->a;
}

void score_run(SimGame& game, const Runner& runner, bool rbi, std::uint32_t batter_line) {
  if (game.over && !game.all_runs_count) return;
  SimSide& bat = game.batting();
  SimSide& fld = game.fielding();
  game.scored.push_back(runner.line);
  const std::uint32_t runs_before = bat.runs;
  ++bat.runs;
  ++bat.line_score.back();
  ++bat.lines[runner.line].r;
  if (rbi) ++bat.lines[batter_line].rbi;
  // The run goes to the pitching line stored on the runner, which need not be the current
  // pitcher's after a change.
  GamePitchingLine& charged = fld.pitching[runner.pitcher];
  ++charged.r;
  if (runner.earned) ++charged.er;
  // A tie before this run means it takes the lead, as when 3-3 becomes 4-3. A later lead change
  // overwrites this one.
  if (runs_before == fld.runs) {
    game.lead_change = LeadChange{game.batting_index(), bat.current_pitcher_line(), runner.pitcher};
  }
  // Once this is set, the check at the top drops further runs of the same event unless
  // all_runs_count is set.
  if (game.half == kHome && game.inning >= 9 && bat.runs > fld.runs) game.over = true;
}

void record_out(SimGame& game) {
  ++game.outs;
  SimSide& fld = game.fielding();
  ++fld.current_pitcher().outs;
  // Going through slot_line credits the player now in each slot, not the one he replaced.
  for (std::size_t slot = 0; slot < kSlots; ++slot) {
    if (fld.fielders[slot].position != Position::DH) ++fld.lines[fld.slot_line[slot]].fo;
  }
}

void retire_at_first(SimGame& game, Position fielder) {
  SimSide& fld = game.fielding();
  if (fielder != Position::B1) add_assist(fld, fielder);
  add_putout(fld, Position::B1);
  record_out(game);
}

namespace {

// Where the player on `line` ended the event: a base 1 to 3, 4 scored, 0 out,
// or none when the event ended the game and he is nowhere.
std::optional<std::uint8_t> destination(const SimGame& game, std::uint32_t line) {
  // The bases are searched before the scorers; a runner found in neither was put out, unless the
  // game has ended.
  for (std::uint8_t base = 0; base < 3; ++base) {
    if (game.bases[base] && game.bases[base]->line == line) return static_cast<std::uint8_t>(base + 1);
  }
  for (std::uint32_t scored : game.scored) {
    if (scored == line) return std::uint8_t{4};
  }
  if (game.over) return std::nullopt;
  return std::uint8_t{0};
}

}  // namespace

// Needs the same half still current, because the batting and fielding sides are read from the
// game. The runs are a difference: a total going from 2 to 4 records 2.
void move_runners(SimGame& game, std::int64_t batter, std::optional<std::uint32_t> batter_line,
                  PlayEvent event, std::uint8_t outs_before, std::uint32_t runs_before) {
  const SimSide& bat = game.batting();
  Play play;
  play.inning = game.inning;
  play.top = game.half == 0;
  play.batter = batter;
  play.pitcher = game.fielding().current_pitcher().player;
  play.event = event;
  play.outs = outs_before;
  play.runs = static_cast<std::uint8_t>(bat.runs - runs_before);
  play.bases = game.bases_mask();
  play.pitches = static_cast<std::uint8_t>(game.pending_pitches);
  play.zone = game.pending_zone;
  // The lead runner's move is listed first and the batter's last. A runner who held his base gets
  // no move.
  for (std::uint8_t base = 3; base-- > 0;) {
    const std::optional<Runner>& before = game.bases_before[base];
    if (!before) continue;
    const auto from = static_cast<std::uint8_t>(base + 1);
    const std::optional<std::uint8_t> to = destination(game, before->line);
    if (to && *to != from) play.moves.push_back({bat.lines[before->line].player, from, *to});
  }
  if (batter_line) {
    if (const std::optional<std::uint8_t> to = destination(game, *batter_line)) {
      play.moves.push_back({batter, 0, *to});
    }
  }
  game.plays.push_back(play);
  // The next event starts from here. A line left in scored would make a player look as if he had
  // scored again when he next bats and is put out.
  game.pending_pitches = 0;
  game.pending_zone.reset();
  game.bases_before = game.bases;
  game.scored.clear();
}

void substitute_player(SimGame& game, std::uint8_t side_index, std::uint8_t slot,
                       std::size_t bench_index, Position position, Entered kind) {
  SimSide& side = game.sides[side_index];
  HM_ASSERT(slot < kSlots && bench_index < side.side->bench.size(), "index outside a list");
  const Hitter& incoming = side.side->bench[bench_index];
  side.bench_used[bench_index] = 1;
  GameBattingLine line;
  line.player = incoming.id;
  line.position = position;
  line.entered = kind;
  // Read before the slot is overwritten below.
  const std::int64_t outgoing = side.fielders[slot].hitter.id;
  // lines and line_slot grow together so that one index serves both. Runners on base are not
  // touched here and keep the line they carry.
  side.lines.push_back(line);
  side.line_slot.push_back(slot);
  side.slot_line[slot] = static_cast<std::uint32_t>(side.lines.size() - 1);
  side.fielders[slot] = Fielder{incoming, position};
  refresh_fielding(side);
  // Indexed by the value of Entered, so the two orders must match.
  static constexpr SubstitutionKind kKinds[] = {SubstitutionKind::pinch_hitter,
                                                SubstitutionKind::pinch_runner,
                                                SubstitutionKind::defense};
  game.subs.push_back(Substitution{game.plays.size(), game.inning, game.half == 0, side_index,
                                   kKinds[static_cast<std::size_t>(kind)], incoming.id, outgoing,
                                   position});
}

std::uint32_t pitch_budget(double value) {
  const double rounded = std::round(value);
  // Written as a negation so that NaN gives 0 too, along with zero and negative values.
  if (!(rounded > 0)) return 0;
  // Converting a double beyond the range of the integer type is undefined, so large values stop at
  // the maximum first.
  if (rounded >= static_cast<double>(std::numeric_limits<std::uint32_t>::max())) {
    return std::numeric_limits<std::uint32_t>::max();
  }
  return static_cast<std::uint32_t>(rounded);
}

namespace {

// Runs from 0.4 at 0 percent readiness through 0.7 at 50 to 1.0 at 100.
double freshness(const Pitcher& p) { return 0.4 + 0.6 * p.readiness.percent / 100.0; }

}  // namespace

// Stamina 50 gives 95 pitches at full readiness and 38 at 0 percent.
std::uint32_t start_limit(const Pitcher& p) {
  return pitch_budget(freshness(p) * (p.ratings[PitcherRating::stamina] + 45));
}

// Stamina 50 gives 40 pitches at full readiness and 16 at 0 percent.
std::uint32_t relief_limit(const Pitcher& p) {
  return pitch_budget(freshness(p) * (0.6 * p.ratings[PitcherRating::stamina] + 10.0));
}

void bring_in_reliever(SimGame& game, std::uint8_t side_index, std::size_t bullpen_index) {
  SimSide& side = game.sides[side_index];
  HM_ASSERT(bullpen_index < side.side->bullpen.size(), "index outside a list");
  HM_ASSERT(!side.pitching.empty(), "a fielding side without a pitcher");
  const Pitcher& reliever = side.side->bullpen[bullpen_index];
  side.bullpen_used[bullpen_index] = 1;
  // Must be read before the push below, which makes the reliever the current pitcher.
  const std::int64_t outgoing = side.current_pitcher().player;
  GamePitchingLine line;
  line.bullpen_index = static_cast<std::uint32_t>(bullpen_index);
  line.player = reliever.id;
  line.pitcher = reliever;
  line.budget = relief_limit(reliever);
  const SimSide& other = game.sides[1 - side_index];
  // Both totals are made signed first, since an unsigned difference would wrap when the side
  // trails.
  line.lead_at_entry = static_cast<std::int32_t>(side.runs) - static_cast<std::int32_t>(other.runs);
  const int occupied = (game.bases[0] ? 1 : 0) + (game.bases[1] ? 1 : 0) + (game.bases[2] ? 1 : 0);
  // With two runners on, leads of 1 to 4 qualify and 5 does not; a tie or a deficit never does.
  line.save_situation = line.lead_at_entry > 0 && line.lead_at_entry <= occupied + 2;
  side.pitching.push_back(line);
  game.subs.push_back(Substitution{game.plays.size(), game.inning, game.half == 0, side_index,
                                   SubstitutionKind::pitcher, reliever.id, outgoing, std::nullopt});
}

std::vector<PlayCall> legal_calls(const SimGame& game) {
  std::vector<PlayCall> calls;
  if (!game.user_side) return calls;
  calls.push_back(PlayCall::normal);
  if (*game.user_side == game.batting_index()) {
    const bool first = game.bases[0].has_value();
    const bool second = game.bases[1].has_value();
    const bool third = game.bases[2].has_value();
    // A bunt needs fewer than two outs, a runner on first or second, and third empty.
    if (game.outs < 2 && (first || second) && !third) calls.push_back(PlayCall::bunt);
    // The lead runner below third needs the next base open. With first and third occupied a steal
    // is allowed but a bunt is not; with the bases loaded neither is.
    if ((second && !third) || (!second && first)) calls.push_back(PlayCall::steal);
  } else {
    calls.push_back(PlayCall::walk);
  }
  return calls;
}

}  // namespace hm::engine
