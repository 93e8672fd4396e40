#include "engine/rpi.hpp"

#include <cstddef>
#include <vector>

namespace hm::engine {
namespace {

// Home and road weights of a game in the own winning percentage: a road win
// and a home loss count more than a home win and a road loss.
constexpr double kHomeWinWeight = 0.6;
constexpr double kRoadWinWeight = 1.4;
constexpr double kHomeLossWeight = 1.4;
constexpr double kRoadLossWeight = 0.6;

constexpr double kWpShare = 0.25;
constexpr double kOwpShare = 0.5;
constexpr double kOowpShare = 0.25;

double game_weight(const PlayedGame& g) {
  if (g.won) return g.home ? kHomeWinWeight : kRoadWinWeight;
  return g.home ? kHomeLossWeight : kRoadLossWeight;
}

using EntryIndex = std::unordered_map<std::int64_t, std::vector<std::size_t>>;

// The opponent's plain win share over its games against anybody but `program`.
double share_without(std::span<const PlayedGame> games, const std::vector<std::size_t>& opponent,
                     std::int64_t program) {
  std::size_t played = 0;
  std::size_t won = 0;
  for (std::size_t i : opponent) {
    if (games[i].opponent_id == program) continue;
    ++played;
    if (games[i].won) ++won;
  }
  if (played == 0) return 0.0;
  return static_cast<double>(won) / static_cast<double>(played);
}

}  // namespace

std::unordered_map<std::int64_t, RpiEntry> compute_rpi(std::span<const PlayedGame> games) {
  EntryIndex by_program;
  // Programs in order of their first entry, so every sum below runs in input order.
  std::vector<std::int64_t> programs;
  for (std::size_t i = 0; i < games.size(); ++i) {
    auto [it, added] = by_program.try_emplace(games[i].program_id);
    if (added) programs.push_back(games[i].program_id);
    it->second.push_back(i);
  }

  std::unordered_map<std::int64_t, double> owp;
  owp.reserve(programs.size());
  for (std::int64_t p : programs) {
    const std::vector<std::size_t>& entries = by_program.at(p);
    double sum = 0.0;
    for (std::size_t i : entries) {
      const auto opponent = by_program.find(games[i].opponent_id);
      if (opponent != by_program.end()) sum += share_without(games, opponent->second, p);
    }
    owp[p] = sum / static_cast<double>(entries.size());
  }

  std::unordered_map<std::int64_t, RpiEntry> result;
  result.reserve(programs.size());
  for (std::int64_t p : programs) {
    const std::vector<std::size_t>& entries = by_program.at(p);
    double won_weight = 0.0;
    double all_weight = 0.0;
    double oowp_sum = 0.0;
    for (std::size_t i : entries) {
      const double w = game_weight(games[i]);
      if (games[i].won) won_weight += w;
      all_weight += w;
      // An opponent without entries of its own (input holding one side of a
      // game only) adds 0, as a missing program does everywhere.
      const auto opponent = owp.find(games[i].opponent_id);
      if (opponent != owp.end()) oowp_sum += opponent->second;
    }
    RpiEntry e;
    const double wp = won_weight / all_weight;
    e.owp = owp.at(p);
    e.oowp = oowp_sum / static_cast<double>(entries.size());
    e.rpi = kWpShare * wp + kOwpShare * e.owp + kOowpShare * e.oowp;
    result.emplace(p, e);
  }
  return result;
}

RpiMap rpi_map(std::span<const PlayedGame> games) {
  RpiMap map;
  for (const auto& [program, entry] : compute_rpi(games)) map.emplace(program, entry.rpi);
  return map;
}

double rpi_of(const RpiMap& rpi, std::int64_t program_id) {
  const auto it = rpi.find(program_id);
  return it == rpi.end() ? 0.0 : it->second;
}

}  // namespace hm::engine
