/*
 * Carries out the user's changes to his own side and explains refused ones. apply_change first
 * works out whether that side is batting, since each kind of change belongs to one half of the
 * inning, then looks up the players by id and hands the work to the shared game operations. A
 * returned message means refusal, and an empty result means the change was made. check_call
 * changes nothing; it measures a call against legal_calls.
 */
#include "engine/sim/user_actions.hpp"

#include <algorithm>

#include "engine/sim/game_ops.hpp"

namespace hm::engine {

namespace {

std::optional<std::size_t> find_bench(const SimSide& side, std::int64_t id) {
  const auto& bench = side.side->bench;
  for (std::size_t i = 0; i < bench.size(); ++i) {
    if (bench[i].id == id) return i;
  }
  return std::nullopt;
}

std::optional<std::uint8_t> find_fielder(const SimSide& side, std::int64_t id) {
  for (std::uint8_t slot = 0; slot < kSlots; ++slot) {
    if (side.fielders[slot].hitter.id == id) return slot;
  }
  return std::nullopt;
}

// The bench checks shared by pinch hitters, pinch runners and defence.
std::optional<std::string> bench_refusal(const SimSide& side, std::int64_t id,
                                         std::optional<std::size_t>& index) {
  // The index is handed back through the parameter, and callers may use it only when no refusal
  // comes back.
  index = find_bench(side, id);
  if (!index) return "he isn't on the bench";
  if (side.bench_used[*index]) return "he's already been in the game";
  return std::nullopt;
}

}  // namespace

// The game must have a user side. Every check in a case comes before its first write, which is
// what keeps a refused change from leaving a trace; a new check belongs above the writes too.
std::optional<std::string> apply_change(SimGame& game, const Action& action) {
  HM_ASSERT(game.user_side.has_value(), "an action without a user side");
  const std::uint8_t user = *game.user_side;
  SimSide& side = game.sides[user];
  const bool batting = user == game.batting_index();
  std::optional<std::size_t> bench;
  switch (action.kind) {
    case ActionKind::pitcher: {
      if (batting) return "your team is batting";
      const auto& pen = side.side->bullpen;
      const auto it = std::find_if(pen.begin(), pen.end(),
                                   [&](const Pitcher& p) { return p.id == action.id; });
      if (it == pen.end()) return "he isn't in the bullpen";
      // The position in the bullpen list is also the index into bullpen_used and the slot that
      // bring_in_reliever takes.
      const auto index = static_cast<std::size_t>(it - pen.begin());
      if (side.bullpen_used[index]) return "he's already pitched today";
      bring_in_reliever(game, user, index);
      return std::nullopt;
    }
    case ActionKind::pinch_hit: {
      if (!batting) return "your team is in the field";
      if (auto refusal = bench_refusal(side, action.id, bench)) return refusal;
      // The pinch hitter always bats for the man due up and takes over his position, so the
      // action's own choice of batter is not consulted.
      const std::uint8_t slot = side.next_slot;
      substitute_player(game, user, slot, *bench, side.fielders[slot].position,
                        Entered::pinch_hitter);
      return std::nullopt;
    }
    case ActionKind::pinch_run: {
      if (!batting) return "your team is in the field";
      // The range test must come first, because it guards the index into the three bases.
      if (action.base > 2 || !game.bases[action.base]) return "nobody's on that base";
      if (auto refusal = bench_refusal(side, action.id, bench)) return refusal;
      Runner& runner = *game.bases[action.base];
      // A runner remembers his batting line, not his slot, so the slot is looked up from the line.
      // If the slot now points to another line, the man on base is no longer the one in the lineup
      // and can't be replaced through it.
      const std::uint8_t slot = side.line_slot[runner.line];
      if (side.slot_line[slot] != runner.line) return "that runner has left the game";
      substitute_player(game, user, slot, *bench, side.fielders[slot].position,
                        Entered::pinch_runner);
      // The substitution changes the slot's player, but the runner on base is a separate record.
      // His line and speed are therefore read again from the slot afterwards; without this the
      // base would still hold the replaced man's values.
      runner.line = side.slot_line[slot];
      runner.speed = side.fielders[slot].hitter.ratings[HitterRating::speed];
      return std::nullopt;
    }
    case ActionKind::defense: {
      if (batting) return "your team is batting";
      const std::optional<std::uint8_t> slot = find_fielder(side, action.out);
      if (!slot) return "he isn't in the game";
      const Position position = side.fielders[*slot].position;
      if (position == Position::DH) return "the DH doesn't field; pinch hit for him instead";
      if (auto refusal = bench_refusal(side, action.id, bench)) return refusal;
      substitute_player(game, user, *slot, *bench, position, Entered::defense);
      return std::nullopt;
    }
    case ActionKind::switch_positions: {
      if (batting) return "your team is batting";
      const std::optional<std::uint8_t> a = find_fielder(side, action.a);
      const std::optional<std::uint8_t> b = find_fielder(side, action.b);
      if (!a || !b) return "he isn't in the game";
      // Two equal ids lead to the same slot, and a swap with himself would only add an empty entry
      // to the substitutions.
      if (*a == *b) return "pick two different fielders";
      Position& pa = side.fielders[*a].position;
      Position& pb = side.fielders[*b].position;
      if (pa == Position::DH || pb == Position::DH) return "the DH doesn't field";
      std::swap(pa, pb);
      // Must follow the swap, so that the side's fielding is worked out from the new positions.
      refresh_fielding(side);
      // No player enters, so the entry is written here rather than by substitute_player. Since pa
      // is a reference read after the swap, it records the new position of player a: a shortstop
      // switched with the second baseman is logged at second.
      game.subs.push_back(Substitution{game.plays.size(), game.inning, game.half == 0, user,
                                       SubstitutionKind::switch_positions, action.a, action.b, pa});
      return std::nullopt;
    }
    case ActionKind::call:
    case ActionKind::staff:
      break;
  }
  // Calls and handing over to the staff are no changes, so a caller must sort them out before
  // coming here.
  HM_PANIC("not a change");
}

std::optional<std::string> check_call(const SimGame& game, PlayCall call) {
  const std::vector<PlayCall> calls = legal_calls(game);
  // legal_calls alone decides; the switch below only picks the wording for a call it left out.
  if (std::find(calls.begin(), calls.end(), call) != calls.end()) return std::nullopt;
  switch (call) {
    case PlayCall::bunt:
      return "no bunt: it takes a runner on first or second, third open, and fewer than two outs";
    case PlayCall::steal:
      return "nobody can steal: the next base is taken";
    default:
      return "only the team in the field can walk him";
  }
}

}  // namespace hm::engine
