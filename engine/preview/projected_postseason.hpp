// The postseason of one projected season: each conference's tournament and the national
// tournament, played through the real brackets' rules with the projection's win model.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/postseason/bracket_format.hpp"
#include "engine/preview/season_projection.hpp"

namespace hm::engine {

class Rng;

// Per-team counts of the seasons that reached each stage, indexed by team.
struct PostseasonTallies {
  std::vector<std::uint32_t> conf_tournament;
  std::vector<std::uint32_t> field;
  std::vector<std::uint32_t> national_seed;
  std::vector<std::uint32_t> super_regional;
  std::vector<std::uint32_t> cws;
  std::vector<std::uint32_t> champion;

  explicit PostseasonTallies(std::size_t teams);
};

// Plays a bracket to its champion. Teams are team indices in bracket order and index
// `ratings`. Each game takes one uniform draw, in the order bracket_advance lists them;
// the first-listed team is at home.
std::int64_t play_bracket(BracketFormat format, std::span<const std::int64_t> teams,
                          std::span<const double> ratings, Rng& rng);

// One conference's tournament from its teams in projected order: none, one pod of four,
// or two pods whose winners meet in one game. Returns the champion (the leader when no
// tournament is held) and counts a held tournament's champion.
std::int64_t play_conference_tournament(std::span<const std::int64_t> order,
                                        ConferenceTournaments rule, std::span<const double> ratings,
                                        Rng& rng, PostseasonTallies& tallies);

// The national field in field order, as select_tournament_field picks it, from the
// qualifiers (distinct team indices) and every team already in field order: more
// qualifiers than places drop their lowest, fewer are filled at large from the top.
// `in_field` is scratch, one entry per team, left all zero.
void select_projected_field(std::span<const std::int64_t> qualifiers,
                            std::span<const std::int64_t> ranked, std::uint64_t field_size,
                            std::vector<std::uint8_t>& in_field, std::vector<std::int64_t>& field);

// The national tournament of a field in field order: its rounds and the final series. A
// field short of its size counts nothing.
void play_national_tournament(std::vector<std::int64_t> teams, std::uint64_t field_size,
                              std::span<const double> ratings, Rng& rng,
                              PostseasonTallies& tallies);

}  // namespace hm::engine
