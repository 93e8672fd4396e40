// The yearly spending rules of a program the user does not coach: its development and
// recruiting allocation and at most one facility project.
#pragma once

#include <cstdint>
#include <span>

#include "engine/finance/facility_economics.hpp"
#include "engine/finance/persona.hpp"

namespace hm::engine {

struct AffordContext {
  std::span<const FacilityRow> facilities;
  std::int64_t net = 0;  // what the year's books add to the reserves
  double demand = 0.0;   // fans wanting a seat per home game
  std::span<const FacilityKind> busy;  // kinds with an unfinished project
};

// Whether the program may take on a build (renovation false) or a renovation of the kind:
// a renovation only of a built facility aged 15 or more; a build only below level 5, when
// the added upkeep plus a fifteenth of the added renovation cost fits the net, and for the
// stadium only when half the new seats are wanted; never on a busy kind. No money test for
// a renovation here: the plan applies one.
bool can_afford_facility(const AffordContext& context, FacilityKind kind, bool renovation);

enum class ProjectChoice : std::uint8_t { none, build, renovation };

struct BudgetPlan {
  std::int64_t development = 0;
  std::int64_t recruiting = 0;
  FacilityKind kind = FacilityKind::stadium;  // meaningful unless project is none
  ProjectChoice project = ProjectChoice::none;

  bool operator==(const BudgetPlan&) const = default;
};

// `net` is what the year's books add to the reserves, `reserves` the reserves after it.
// Shares of a positive net go to development and recruiting (scaled down to the reserves);
// the first affordable candidate project within what is left, by the persona's margin,
// is started (renovations of worn, then dated facilities, highest level first; then builds,
// lowest level first in the persona's order); a fifth of what stays above the cushion
// (the reserve floor, or the savings target of a wanted but unaffordable project) is added
// to the two allocations by their shares.
BudgetPlan plan_program_budget(Persona persona, std::int64_t net, std::int64_t reserves, double demand,
                               std::span<const FacilityRow> facilities, std::span<const FacilityKind> busy);

}  // namespace hm::engine
