// Who plays whom: the brackets of a conference tournament and of one national
// stage.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/postseason/bracket_plan.hpp"
#include "engine/postseason/national_stage.hpp"
#include "engine/postseason/tournament_size.hpp"

namespace hm::engine {

// The seed lists of a conference tournament from its members in standing
// order (m1 the leader): none; four: m1, m2, m3, m4; eight: two pods m1, m4,
// m5, m8 and m2, m3, m6, m7. Each is played as double elimination. Too few
// members for the size is an impossible state.
std::vector<std::vector<std::int64_t>> conference_tournament_pods(
    TournamentSize size, std::span<const std::int64_t> members);

// The brackets of one national stage, in bracket-number order, from the field
// (first stage) or the previous stage's winners in bracket-number order.
// A cws stage needs at least eight programs.
std::vector<BracketPlan> pairings(NationalStage stage, std::span<const std::int64_t> programs);

}  // namespace hm::engine
