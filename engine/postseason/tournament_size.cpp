/*
 * Sizes a conference's tournament by ruling out the smaller cases first: under standard, 3 members
 * stop at the first check, 9 at the second, and 10 fall through to eight.
 */
#include "engine/postseason/tournament_size.hpp"

namespace hm::engine {
namespace {

constexpr std::size_t kSmallestTournament = 4;
constexpr std::size_t kSmallestEightTeamConference = 10;

}  // namespace

TournamentSize tournament_size(ConferenceTournaments rule, std::size_t members) {
  if (rule == ConferenceTournaments::none || members < kSmallestTournament) {
    return TournamentSize::none;
  }
  if (rule == ConferenceTournaments::four_team || members < kSmallestEightTeamConference) {
    return TournamentSize::four;
  }
  return TournamentSize::eight;
}

}  // namespace hm::engine
