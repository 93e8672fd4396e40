// Computer power ratings: offence and defence in runs per game against an average team,
// fitted to the final scores with every opponent's strength taken into account.
#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>

namespace hm::engine {

struct GameScore {
  std::int64_t home_id = 0;
  std::int64_t away_id = 0;
  std::uint32_t home_runs = 0;
  std::uint32_t away_runs = 0;
};

struct PowerRating {
  double rating = 0.0;  // expected margin per game against an average team: off + def
  double off = 0.0;     // runs scored above average against an average defence
  double def = 0.0;     // runs held below what opponents score on average; positive is good
  double sos = 0.0;     // mean rating of the opponents, one term per game
  double expected_wins = 0.0;

  bool operator==(const PowerRating&) const = default;
};

// One entry per program that plays in `games`; none for no games. Sums run in game order
// and per-program passes in ascending id order, so the result depends only on the input.
std::unordered_map<std::int64_t, PowerRating> compute_power_ratings(
    std::span<const GameScore> games);

}  // namespace hm::engine
