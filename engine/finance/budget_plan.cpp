/*
 * Plans one year's spending: development and recruiting are set first, then at most one facility
 * project is picked from what remains, and part of the surplus goes back to the two allocations.
 * Candidates are listed in order of preference, filtered by the rules on upkeep, seats, age and
 * running work, and only then compared with the money left. The first candidate to pass the rules
 * also steers saving: if it is not the one started, its price is held back from the surplus.
 */
#include "engine/finance/budget_plan.hpp"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/finance/money.hpp"

namespace hm::engine {

namespace {

// A yearly renovation reserve: a fifteenth of the renovation cost (35 % of the build cost).
std::int64_t renovation_reserve(FacilityKind kind, std::uint8_t level) {
  // Multiplying before dividing keeps whole dollars: a level 1 stadium reserves 35 x 1,200,000 /
  // 1500 = 28,000 a year.
  return 35 * build_cost(kind, level) / 1500;
}

bool is_busy(std::span<const FacilityKind> busy, FacilityKind kind) {
  return std::find(busy.begin(), busy.end(), kind) != busy.end();
}

struct Candidate {
  FacilityKind kind;
  bool renovation;
};

// A renovation is priced at the current level, a build at the level it leads to.
std::int64_t candidate_cost(std::span<const FacilityRow> rows, const Candidate& c) {
  const std::uint8_t level = facility_of(rows, c.kind).level;
  return c.renovation ? renovation_cost(c.kind, level) : build_cost(c.kind, static_cast<std::uint8_t>(level + 1));
}

// Lists preferences only; builds at the top level and busy kinds are still included and drop out
// in can_afford_facility. The stable sorts keep the kFacilityKinds order, or the persona's build
// order, between equal levels.
std::vector<Candidate> candidate_projects(const PersonaRules& rules, std::span<const FacilityRow> rows) {
  std::vector<Candidate> out;
  std::vector<FacilityKind> by_level(kFacilityKinds.begin(), kFacilityKinds.end());
  std::stable_sort(by_level.begin(), by_level.end(), [&](FacilityKind a, FacilityKind b) {
    return facility_of(rows, a).level > facility_of(rows, b).level;
  });
  auto has_row = [&](FacilityKind k) {
    return std::any_of(rows.begin(), rows.end(), [k](const FacilityRow& r) { return r.kind == k; });
  };
  for (FacilityKind k : by_level) {
    if (has_row(k) && facility_of(rows, k).age >= kWornAge) out.push_back({k, true});
  }
  for (FacilityKind k : by_level) {
    const std::int64_t age = facility_of(rows, k).age;
    if (has_row(k) && age >= kDatedAge && age < kWornAge) out.push_back({k, true});
  }
  std::vector<FacilityKind> builds(rules.build_order.begin(), rules.build_order.end());
  std::stable_sort(builds.begin(), builds.end(), [&](FacilityKind a, FacilityKind b) {
    return facility_of(rows, a).level < facility_of(rows, b).level;
  });
  for (FacilityKind k : builds) out.push_back({k, false});
  return out;
}

}  // namespace

bool can_afford_facility(const AffordContext& context, FacilityKind kind, bool renovation) {
  const FacilityRow row = facility_of(context.facilities, kind);
  const std::uint8_t l = row.level;
  if (renovation) {
    // Level 0 also covers a kind without a row, since facility_of returns level 0 for it.
    if (l == 0 || row.age < kDatedAge) return false;
    return !is_busy(context.busy, kind);
  }
  if (l >= kTopFacilityLevel) return false;
  const auto next = static_cast<std::uint8_t>(l + 1);
  // Only the increase over the current level counts. A stadium going from level 1 to 2 needs
  // 58,333 + 75,000 - 28,000 = 105,333 of yearly net.
  std::int64_t need = renovation_reserve(kind, next) + facility_upkeep(kind, next) - facility_upkeep(kind, l);
  if (l > 0) need -= renovation_reserve(kind, l);
  if (need > context.net) return false;
  if (kind == FacilityKind::stadium) {
    const auto seats_now = static_cast<double>(stadium_seats(l));
    const auto seats_next = static_cast<double>(stadium_seats(next));
    // From 2,500 to 4,000 seats, demand must reach 3,250. Written as a negated comparison, the
    // test also turns down a demand that is not a number.
    if (!(context.demand - seats_now >= 0.5 * (seats_next - seats_now))) return false;
  }
  return !is_busy(context.busy, kind);
}

BudgetPlan plan_program_budget(Persona persona, std::int64_t net, std::int64_t reserves, double demand,
                               std::span<const FacilityRow> facilities, std::span<const FacilityKind> busy) {
  const PersonaRules& rules = persona_rules(persona);
  const auto positive_net = static_cast<double>(std::max<std::int64_t>(net, 0));
  BudgetPlan plan;
  plan.development = trunc_money(rules.development_share * positive_net);
  plan.recruiting = trunc_money(rules.recruiting_share * positive_net);
  // Both are cut by the same factor: 300,000 and 200,000 against reserves of 250,000 become
  // 150,000 and 100,000. Negative reserves cut them to zero, and the lower bound of 1 prevents a
  // division by zero.
  if (plan.development + plan.recruiting > reserves) {
    const double s = static_cast<double>(std::max<std::int64_t>(reserves, 0)) /
                     static_cast<double>(std::max<std::int64_t>(plan.development + plan.recruiting, 1));
    plan.development = trunc_money(static_cast<double>(plan.development) * s);
    plan.recruiting = trunc_money(static_cast<double>(plan.recruiting) * s);
  }
  const std::int64_t left = reserves - (plan.development + plan.recruiting);

  const AffordContext context{facilities, net, demand, busy};
  std::optional<Candidate> chosen;
  std::optional<Candidate> wanted;
  for (const Candidate& c : candidate_projects(rules, facilities)) {
    if (!can_afford_facility(context, c.kind, c.renovation)) continue;
    // Remembers the first candidate the rules allow, whatever it costs; the loop then goes on to
    // look for a later one that can be paid now.
    if (!wanted) wanted = c;
    if (static_cast<double>(candidate_cost(facilities, c)) * rules.cost_margin <= static_cast<double>(left)) {
      chosen = c;
      break;
    }
  }

  std::int64_t savings_target = 0;
  // Starting a cheaper project does not cancel saving for the preferred one, so the target is zero
  // only when the wanted project is the chosen one or nothing is wanted.
  if (wanted && !(chosen && chosen->kind == wanted->kind && chosen->renovation == wanted->renovation)) {
    savings_target = trunc_money(static_cast<double>(candidate_cost(facilities, *wanted)) * rules.cost_margin);
  }
  const std::int64_t cushion = std::max(rules.reserve_floor, savings_target);
  const std::int64_t chosen_cost = chosen ? candidate_cost(facilities, *chosen) : 0;
  // The project counts at its plain cost here, without the margin. With 1,000,000 left, a cushion
  // of 400,000 and a project of 100,000, the extra is 500,000 / 5 = 100,000.
  const std::int64_t extra = std::max<std::int64_t>(left - (cushion + chosen_cost), 0) / 5;

  // Used as a divisor below, so a persona needs at least one positive share. Shares of 0.3 and 0.2
  // would split the extra 60 to 40.
  const double shares = rules.development_share + rules.recruiting_share;
  plan.development += trunc_money(rules.development_share * static_cast<double>(extra) / shares);
  plan.recruiting += trunc_money(rules.recruiting_share * static_cast<double>(extra) / shares);
  if (chosen) {
    plan.kind = chosen->kind;
    plan.project = chosen->renovation ? ProjectChoice::renovation : ProjectChoice::build;
  }
  return plan;
}

}  // namespace hm::engine
