// The postseason of one projected season: each conference's tournament and the national
// tournament, played through the real brackets' rules with the projection's win model.
#pragma once

#include <array>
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

// The postseason of every projected season of one league: the brackets' shapes laid out
// once by place, the win chances of recent pairings kept, and no allocation per season.
// The rules of bracket_advance, played straight through; the functions below play one
// bracket, conference or national tournament with one of these.
class ProjectedPostseason {
 public:
  explicit ProjectedPostseason(std::span<const double> ratings);

  std::int64_t play_bracket(BracketFormat format, std::span<const std::int64_t> teams, Rng& rng);
  std::int64_t play_conference_tournament(std::span<const std::int64_t> order,
                                          ConferenceTournaments rule, Rng& rng,
                                          PostseasonTallies& tallies);
  void play_national_tournament(std::span<const std::int64_t> teams, std::uint64_t field_size,
                                Rng& rng, PostseasonTallies& tallies);

 private:
  // A bracket by the places of its teams in a round's list.
  struct Plan {
    BracketFormat format = BracketFormat::double_elim;
    std::uint8_t size = 0;
    std::array<std::uint32_t, 4> places{};
  };
  struct Pods {
    bool known = false;
    std::vector<Plan> pods;
  };

  static Plan plan_of(BracketFormat format, std::span<const std::int64_t> places);
  bool home_wins(std::int64_t home, std::int64_t away, Rng& rng);
  std::int64_t play_double_elim(const std::array<std::int64_t, 4>& seeds, Rng& rng);
  std::int64_t play_series(std::int64_t first, std::int64_t second, Rng& rng);
  std::int64_t play_plan(const Plan& plan, std::span<const std::int64_t> teams, Rng& rng);
  void lay_out_national(std::uint64_t field_size);

  std::span<const double> ratings_;
  std::size_t n_;
  // The win chances last worked out, by a hash of the pairing (home * n + away + 1; 0 for
  // none yet); a pairing whose place another took is worked out again, to the same value.
  struct Chance {
    std::uint64_t pair = 0;
    double home = 0.0;
  };
  static constexpr unsigned kChanceBits = 12;
  static constexpr std::size_t kChances = std::size_t{1} << kChanceBits;
  std::vector<Chance> chances_;
  std::vector<Pods> pods_by_size_[3];  // by tournament size, then by conference size
  std::uint64_t national_field_ = 0;  // the field size the rounds below are laid out for
  std::vector<std::vector<Plan>> rounds_;
  std::vector<std::int64_t> round_teams_, winners_;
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
