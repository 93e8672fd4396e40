/*
 * Accumulates heat between pairs of programs and picks the rivalries from it. rivalry_heat_pairs
 * adds a season to the caller's running totals, rivalry_weights converts those totals to one
 * year's view, and pick_rivalries filters that view. The first two must be given the same
 * base_year, because stored weights are in its units. Adding a season twice counts it twice, as
 * nothing here records which seasons are in.
 */
#include "engine/rivalry/rivalry_heat.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>

namespace hm::engine {

namespace {

// Depends on the enumerator order: regular weighs 1 and final 6.
double stage_weight(GameStage stage) { return static_cast<double>(static_cast<int>(stage) + 1); }

ProgramPair pair_of(std::int64_t x, std::int64_t y) { return {std::min(x, y), std::max(x, y)}; }

}  // namespace

double season_factor(std::int32_t base_year, std::int32_t year) {
  // Years after the base weigh more than 1: base 10 and year 12 give 0.9^-2, about 1.235. Old
  // totals therefore fade relative to new ones without being rewritten.
  return std::pow(0.9, static_cast<double>(static_cast<std::int32_t>(base_year - year)));
}

double game_heat(const RivalryGame& g) {
  const double stage = stage_weight(g.stage);
  double h = stage;
  // Run counts are unsigned, so they are widened to signed before subtracting; otherwise a home
  // loss would wrap.
  const std::int64_t diff = static_cast<std::int64_t>(g.home_runs) - static_cast<std::int64_t>(g.away_runs);
  if (diff > -2 && diff < 2) h += 1.0;
  if (g.innings >= 10) h += 0.5;
  if (g.elimination) h += stage;
  // Comes last so that it also scales the bonuses: a one-run regular game in nine innings gives (1
  // + 1) x 1.5 = 3. A one-run, 11-inning elimination final gives 6 + 1 + 0.5 + 6 = 13.5.
  if ((g.stage == GameStage::regular || g.stage == GameStage::conference) && g.both_in_field) h *= 1.5;
  return h;
}

double series_balance(std::uint32_t meetings, std::uint32_t a_wins) {
  const double m = meetings;
  // 3 wins in 10 meetings give 1 - 4 / 10 = 0.6, and a sweep gives 0. No meetings and no wins make
  // 0 / 0, the NaN caught below.
  const double b = 1.0 - std::fabs(2.0 * static_cast<double>(a_wins) - m) / m;
  return std::isnan(b) ? 0.25 : b;
}

std::vector<ProgramPair> rivalry_heat_pairs(Running& running, std::int32_t base_year, std::int32_t year,
                                            std::vector<RivalryGame> games, std::vector<ConferenceTopTwo> top_two) {
  const double f = season_factor(base_year, year);
  // Floating-point sums depend on the order of addition, so games are sorted to keep the totals
  // from varying with the order they arrive in.
  std::stable_sort(games.begin(), games.end(), [](const RivalryGame& x, const RivalryGame& y) {
    const ProgramPair px = pair_of(x.home_id, x.away_id);
    const ProgramPair py = pair_of(y.home_id, y.away_id);
    return std::tie(px.first, px.second, x.stage, x.home_id, x.home_runs, x.away_runs, x.innings) <
           std::tie(py.first, py.second, y.stage, y.home_id, y.home_runs, y.away_runs, y.innings);
  });
  std::set<ProgramPair> touched;
  for (const RivalryGame& g : games) {
    const ProgramPair pair = pair_of(g.home_id, g.away_id);
    // Creates a zeroed entry at a pair's first meeting.
    PairRunning& entry = running[pair];
    entry.weight += game_heat(g) * f;
    entry.meetings += 1;
    const std::int64_t winner = g.home_runs > g.away_runs ? g.home_id : g.away_id;
    if (winner == pair.first) entry.a_wins += 1;
    touched.insert(pair);
  }
  std::stable_sort(top_two.begin(), top_two.end(), [](const ConferenceTopTwo& x, const ConferenceTopTwo& y) {
    return pair_of(x.first, x.second) < pair_of(y.first, y.second);
  });
  for (const ConferenceTopTwo& t : top_two) {
    const ProgramPair pair = pair_of(t.first, t.second);
    auto it = running.find(pair);
    // A pair that has never met gets no bonus and no entry. The games loop has to run first, so
    // that a pair meeting for the first time this season counts.
    if (it == running.end()) continue;
    it->second.weight += 3.0 * f;
    touched.insert(pair);
  }
  return {touched.begin(), touched.end()};
}

std::vector<PairHeat> rivalry_weights(const Running& running, std::int32_t base_year, std::int32_t year) {
  // Undoes the season factor: a game worth 4 in year 12 counts 4 as of year 12 and 3.6 as of year
  // 13.
  const double scale = 1.0 / season_factor(base_year, year);
  std::vector<PairHeat> out;
  out.reserve(running.size());
  for (const auto& [pair, entry] : running) {
    // The floor lets a one-sided series keep a quarter of its weight instead of dropping to 0.
    const double heat = (entry.weight * scale) * std::max(series_balance(entry.meetings, entry.a_wins), 0.25);
    out.push_back({pair.first, pair.second, heat, entry.meetings, entry.a_wins});
  }
  return out;
}

std::vector<PairHeat> pick_rivalries(const std::vector<PairHeat>& heats) {
  std::unordered_map<std::int64_t, std::vector<std::size_t>> by_program;
  for (std::size_t i = 0; i < heats.size(); ++i) {
    const PairHeat& p = heats[i];
    // A NaN heat fails the comparison and never qualifies.
    if (!(p.heat >= kRivalryMinHeat) || p.meetings < kRivalryMinMeetings) continue;
    // The pair goes on both programs' lists, so either one can keep it. A program may thus end up
    // in more than two rivalries.
    by_program[p.program_a].push_back(i);
    by_program[p.program_b].push_back(i);
  }
  // Each kept pair with its row, in pair order.
  std::map<ProgramPair, std::size_t> kept;
  for (auto& [program, list] : by_program) {
    std::stable_sort(list.begin(), list.end(), [&](std::size_t x, std::size_t y) {
      const PairHeat& a = heats[x];
      const PairHeat& b = heats[y];
      if (a.heat != b.heat) return a.heat > b.heat;
      return std::tie(a.program_a, a.program_b) < std::tie(b.program_a, b.program_b);
    });
    for (std::size_t k = 0; k < list.size() && k < 2; ++k) {
      const PairHeat& p = heats[list[k]];
      // A pair chosen from both sides is stored once, and the ordered map hides the unspecified
      // order of by_program.
      kept.emplace(ProgramPair{p.program_a, p.program_b}, list[k]);
    }
  }
  std::vector<PairHeat> out;
  out.reserve(kept.size());
  for (const auto& [pair, row] : kept) out.push_back(heats[row]);
  return out;
}

}  // namespace hm::engine
