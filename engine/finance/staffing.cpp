/*
 * Plans one year's assistant changes from the net result, and keeps the market list in step when
 * such changes are applied. The planner works on a copy of the market and returns only ids: a
 * deficit sheds salaries, a surplus first fills open places and then tries one trade with the
 * budget still left.
 */
#include "engine/finance/staffing.hpp"

#include <algorithm>

#include "engine/finance/money.hpp"

namespace hm::engine {

namespace {

constexpr std::size_t kKeptInDeficit = 3;
constexpr double kExchangeMargin = 8.0;

void release_dearest(std::span<const AssistantEntry> assistants, StaffingMoves& moves) {
  if (assistants.size() <= kKeptInDeficit) return;
  std::vector<AssistantEntry> by_salary(assistants.begin(), assistants.end());
  std::stable_sort(by_salary.begin(), by_salary.end(),
                   [](const AssistantEntry& a, const AssistantEntry& b) { return a.salary > b.salary; });
  // With five assistants the two dearest go. The early return above keeps this unsigned
  // subtraction from wrapping.
  for (std::size_t i = 0; i < by_salary.size() - kKeptInDeficit; ++i) moves.releases.push_back(by_salary[i].id);
}

}  // namespace

StaffingMoves plan_staffing(std::int64_t net, Persona persona, std::span<const AssistantEntry> assistants,
                            std::span<const MarketEntry> market) {
  StaffingMoves moves;
  if (net < 0) {
    release_dearest(assistants, moves);
    return moves;
  }
  const PersonaRules& rules = persona_rules(persona);
  std::int64_t budget = trunc_money(static_cast<double>(net) * rules.hiring_share);
  std::vector<MarketEntry> open(market.begin(), market.end());

  std::size_t count = assistants.size();
  while (count < rules.staff_target) {
    auto fit = std::find_if(open.begin(), open.end(), [&](const MarketEntry& e) { return e.asking <= budget; });
    if (fit == open.end()) break;
    moves.hires.push_back(fit->id);
    budget -= fit->asking;
    // Erased from the copy so that neither a later pass nor the trade below picks this coach
    // twice.
    open.erase(fit);
    ++count;
  }

  // The trade looks only at assistants held before this call, so a coach hired above is not
  // released again in the same plan.
  if (assistants.empty()) return moves;
  const AssistantEntry* weakest = &assistants.front();
  for (const AssistantEntry& a : assistants) {
    if (a.mean < weakest->mean) weakest = &a;
  }
  auto better = std::find_if(open.begin(), open.end(), [&](const MarketEntry& e) {
    // Only the raise counts against the budget: with 30'000 left, a weakest assistant on 50'000
    // can make way for one asking up to 80'000.
    return e.mean >= weakest->mean + kExchangeMargin && e.asking - weakest->salary <= budget;
  });
  if (better != open.end()) {
    moves.releases.push_back(weakest->id);
    moves.hires.push_back(better->id);
  }
  return moves;
}

void return_to_market(std::vector<MarketEntry>& market, const MarketEntry& coach) {
  auto at = std::find_if(market.begin(), market.end(), [&](const MarketEntry& e) { return e.mean < coach.mean; });
  market.insert(at, coach);
}

void take_from_market(std::vector<MarketEntry>& market, std::int64_t id) {
  auto at = std::find_if(market.begin(), market.end(), [id](const MarketEntry& e) { return e.id == id; });
  if (at != market.end()) market.erase(at);
}

}  // namespace hm::engine
