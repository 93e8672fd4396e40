/*
 * Plays a half-inning as a loop over plate appearances. Each pass settles the defence and the
 * user's queued actions, then tries a wild pitch or a steal, then a pinch hitter, and last the
 * plate appearance itself, which move_runners records. The staff decides wherever the user has
 * not. A stop for the user returns from the middle of the loop with game.stop set.
 */
#include "engine/sim/half_inning.hpp"

#include "engine/sim/game_ops.hpp"
#include "engine/sim/plate_appearance.hpp"
#include "engine/sim/pre_pitch.hpp"
#include "engine/sim/staff/defensive_swap.hpp"
#include "engine/sim/staff/pitching_changes.hpp"
#include "engine/sim/staff_tactics.hpp"
#include "engine/sim/user_actions.hpp"

namespace hm::engine {

namespace {

// `call` means the caller's PlayCall was filled in; `stopped` means game.stop was.
enum class Decided : std::uint8_t { call, staff, stopped };

// Takes the user's queued actions up to the one that settles this plate
// appearance. With the queue dry, `until` decides whether to stop or to let
// the staff play on (appending a "staff" action).
Decided take_actions(SimGame& game, bool first, PlayCall& call) {
  // Requires user_side to be set.
  const bool fielding = *game.user_side == game.fielding_index();
  while (true) {
    if (game.cursor == game.actions.size()) {
      if (game.until == PlayUntil::pause) {
        game.stop = Stop{};
        game.first_pa_pending = first;
        return Decided::stopped;
      }
      if (game.until == PlayUntil::half) {
        const std::pair<std::uint8_t, std::uint8_t> here{game.inning, game.half};
        // The first time the queue runs dry fixes the half to finish. If that is the top of the
        // 3rd, the staff plays on until the queue is dry in another half, and play stops there.
        if (!game.stop_point) game.stop_point = here;
        if (*game.stop_point != here) {
          game.stop = Stop{};
          game.first_pa_pending = first;
          return Decided::stopped;
        }
      }
      // Appended rather than just assumed, so the action list also shows where the staff decided.
      // The code below takes it at once.
      game.actions.push_back(Action::staff());
    }
    const Action action = game.actions[game.cursor++];
    if (action.kind == ActionKind::staff) {
      // The main loop skips this step when the user fields, so it runs here once he leaves the
      // decision to the staff.
      if (fielding) start_plate_appearance(game, first);
      return Decided::staff;
    }
    if (action.kind == ActionKind::call) {
      if (auto refusal = check_call(game, action.call)) {
        game.stop = Stop{false, *refusal};
        return Decided::stopped;
      }
      call = action.call;
      return Decided::call;
    }
    // An accepted change does not settle the plate appearance, so the loop goes on and several
    // changes can come before a call.
    if (auto refusal = apply_change(game, action)) {
      game.stop = Stop{false, *refusal};
      return Decided::stopped;
    }
  }
}

}  // namespace

void start_plate_appearance(SimGame& game, bool first) {
  const std::uint8_t side = game.fielding_index();
  if (first) {
    // Asked again after each swap, because the swap has changed the lineup. The new man takes over
    // the position of the one he replaces.
    while (const auto swap = late_defensive_swap(game, side)) {
      SimSide& fld = game.sides[side];
      substitute_player(game, side, swap->first, swap->second, fld.fielders[swap->first].position,
                        Entered::defense);
      ++fld.late_defense_swaps;
    }
  }
  if (const auto reliever = should_pull_pitcher(game, first)) {
    bring_in_reliever(game, side, *reliever);
  }
}

void play_half_inning(SimGame& game) {
  game.outs = 0;
  game.bases = {};
  game.bases_before = {};
  // score_run adds to the last entry, so this half's entry must exist before play starts.
  game.batting().line_score.push_back(0);
  bool first = true;
  while (game.outs < 3 && !game.over) {
    const bool user_fields = game.user_side && *game.user_side == game.fielding_index();
    const bool user_bats = game.user_side && *game.user_side == game.batting_index();
    if (!user_fields) start_plate_appearance(game, first);

    // Empty leaves tactics to the staff. Any call by a batting user, even normal, turns off the
    // staff's steal, pinch hitter and bunt.
    std::optional<PlayCall> in_force;
    bool walk_ordered = false;
    if (game.user_side) {
      PlayCall call = PlayCall::normal;
      const Decided decided = take_actions(game, first, call);
      if (decided == Decided::stopped) return;
      if (decided == Decided::call) {
        if (user_bats) in_force = call;
        walk_ordered = user_fields && call == PlayCall::walk;
      }
    }

    // Taken after the user's actions: a runner they replaced would otherwise be looked up by his
    // old line and recorded as put out.
    game.bases_before = game.bases;
    const bool wild_pitch = try_wild_pitch(game);
    if (!wild_pitch) {
      if (in_force == PlayCall::steal) {
        user_steal(game);
      } else if (!in_force) {
        staff_steal(game);
      }
    }
    // The half can end on the bases. next_slot has not moved yet, so the same slot bats first next
    // time.
    if (game.outs >= 3 || game.over) return;

    SimSide& bat = game.batting();
    if (!in_force) {
      if (const auto bench = staff_pinch_hitter(game)) {
        substitute_player(game, game.batting_index(), bat.next_slot, *bench,
                          bat.fielders[bat.next_slot].position, Entered::pinch_hitter);
        ++bat.staff_pinch_hits;
      }
    }

    // Read after any pinch hitter is in, so the batter and line below are his. The order wraps to
    // slot 0 after the last.
    const std::uint8_t slot = bat.next_slot;
    bat.next_slot = static_cast<std::uint8_t>((slot + 1) % kSlots);
    const std::int64_t batter = bat.fielders[slot].hitter.id;
    const std::uint32_t batter_line = bat.slot_line[slot];
    // Outs and runs are read after the steal or wild pitch, so those are not counted in this play.
    const std::uint8_t outs_before = game.outs;
    const std::uint32_t runs_before = bat.runs;
    const bool b1 = game.bases[0].has_value();
    const bool b2 = game.bases[1].has_value();
    const bool b3 = game.bases[2].has_value();
    // Checked again because the bases may have changed since the call: if a runner has reached
    // third, the batter swings away as usual.
    const bool called_bunt =
        in_force == PlayCall::bunt && game.outs < 2 && (b1 || b2) && !b3;

    PlayEvent event;
    if (walk_ordered) {
      event = intentional_walk(game, slot);
    } else if ((!in_force && staff_bunts(game, bat.fielders[slot].hitter)) || called_bunt) {
      event = bunt(game, slot);
    } else {
      event = regular_plate_appearance(game, slot);
    }
    move_runners(game, batter, batter_line, event, outs_before, runs_before);
    first = false;
  }
}

}  // namespace hm::engine
