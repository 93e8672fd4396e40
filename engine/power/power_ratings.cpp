/*
 * Fits runs = mu + the scoring team's off - its opponent's def to all scores by least squares.
 * Each game becomes two observations, and passes over them update off and def in turn until both
 * settle or the iteration cap is reached. The misses of the fitted margins give sigma, which
 * scales the win chances summed as expected wins. Program ids become dense indices first and
 * return only in the result.
 */
#include "engine/power/power_ratings.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/fmath.hpp"

namespace hm::engine {

namespace {

constexpr double kConverged = 1e-9;
constexpr int kMaxIterations = 5000;
constexpr double kMinSpread = 1.0;
// The logistic curve's stand-in for the normal distribution function.
constexpr double kLogisticScale = 1.702;

// One team's runs in one game, by program index.
struct Observation {
  std::uint32_t team;
  std::uint32_t opponent;
  double runs;
};

// Carries on from the change passed in, so the loop stops only when the off and def passes have
// both settled.
double largest_change(const std::vector<double>& before, const std::vector<double>& after,
                      double change) {
  for (std::size_t i = 0; i < before.size(); ++i) {
    change = std::max(change, std::fabs(after[i] - before[i]));
  }
  return change;
}

// Subtracting one mean from every value leaves the differences between teams, and so the margins
// predicted from them, as they were.
void centre(std::vector<double>& values) {
  double sum = 0.0;
  for (double v : values) sum += v;
  const double mean = sum / static_cast<double>(values.size());
  for (double& v : values) v -= mean;
}

}  // namespace

std::unordered_map<std::int64_t, PowerRating> compute_power_ratings(
    std::span<const GameScore> games) {
  std::unordered_map<std::int64_t, PowerRating> out;
  if (games.empty()) return out;

  std::vector<std::int64_t> ids;
  ids.reserve(games.size() * 2);
  for (const GameScore& g : games) {
    ids.push_back(g.home_id);
    ids.push_back(g.away_id);
  }
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  const std::size_t n = ids.size();
  std::unordered_map<std::int64_t, std::uint32_t> index;
  index.reserve(n);
  for (std::size_t i = 0; i < n; ++i) index.emplace(ids[i], static_cast<std::uint32_t>(i));

  std::vector<Observation> obs;
  obs.reserve(games.size() * 2);
  std::vector<std::uint32_t> home(games.size());
  std::vector<std::uint32_t> away(games.size());
  std::vector<double> played(n, 0.0);
  double runs_sum = 0.0;
  for (std::size_t k = 0; k < games.size(); ++k) {
    home[k] = index.at(games[k].home_id);
    away[k] = index.at(games[k].away_id);
    obs.push_back({home[k], away[k], static_cast<double>(games[k].home_runs)});
    obs.push_back({away[k], home[k], static_cast<double>(games[k].away_runs)});
  }
  for (const Observation& o : obs) {
    runs_sum += o.runs;
    played[o.team] += 1.0;
  }
  const double mu = runs_sum / static_cast<double>(obs.size());

  std::vector<double> off(n, 0.0);
  std::vector<double> def(n, 0.0);
  std::vector<double> next(n, 0.0);
  for (int iteration = 1; iteration <= kMaxIterations; ++iteration) {
    std::fill(next.begin(), next.end(), 0.0);
    // The opponent's defence is added back: 8 runs at mu 5 against a def of 1 count as 8 - 5 + 1 =
    // 4.
    for (const Observation& o : obs) next[o.team] += o.runs - mu + def[o.opponent];
    for (std::size_t t = 0; t < n; ++t) next[t] /= played[t];
    double change = largest_change(off, next, 0.0);
    off.swap(next);

    std::fill(next.begin(), next.end(), 0.0);
    for (const Observation& o : obs) next[o.opponent] += off[o.team] + mu - o.runs;
    // A game makes each side team once and opponent once, so played divides this pass too; it is
    // at least 1, as every id came from a game.
    for (std::size_t t = 0; t < n; ++t) next[t] /= played[t];
    change = largest_change(def, next, change);
    def.swap(next);

    if (change < kConverged) break;
  }
  centre(off);
  centre(def);

  std::vector<double> rating(n);
  for (std::size_t t = 0; t < n; ++t) rating[t] = off[t] + def[t];

  double squares = 0.0;
  for (std::size_t k = 0; k < games.size(); ++k) {
    const double margin = static_cast<double>(games[k].home_runs) -
                          static_cast<double>(games[k].away_runs);
    const double error = margin - (rating[home[k]] - rating[away[k]]);
    squares += error * error;
  }
  // A single game won 5 to 3 fits exactly, with ratings 1 and -1 and no error; the floor then
  // keeps sigma from being a zero divisor.
  const double sigma =
      std::max(std::sqrt(squares / static_cast<double>(games.size())), kMinSpread);

  std::vector<double> expected(n, 0.0);
  std::vector<double> schedule(n, 0.0);
  for (std::size_t k = 0; k < games.size(); ++k) {
    const double d = rating[home[k]] - rating[away[k]];
    // The two chances of a game add up to 1 and the venue plays no part: ratings 2 apart at sigma
    // 1 give about 0.97 and 0.03.
    expected[home[k]] += 1.0 / (1.0 + fmath::exp(-kLogisticScale * d / sigma));
    expected[away[k]] += 1.0 / (1.0 + fmath::exp(kLogisticScale * d / sigma));
    schedule[home[k]] += rating[away[k]];
    schedule[away[k]] += rating[home[k]];
  }

  out.reserve(n);
  for (std::size_t t = 0; t < n; ++t) {
    out.emplace(ids[t], PowerRating{rating[t], off[t], def[t], schedule[t] / played[t], expected[t]});
  }
  return out;
}

}  // namespace hm::engine
