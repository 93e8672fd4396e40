// The brackets of one national stage as they are to be stored: the pairings,
// with the hosting standard applied to regionals and supers when it is on.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/postseason/bracket_plan.hpp"
#include "engine/postseason/hosting_standard.hpp"
#include "engine/postseason/national_stage.hpp"
#include "engine/postseason/pairings.hpp"

namespace hm::engine {

// may_host(program_id) answers the hosting standard of `stage`; it is asked as
// apply_hosting_standard asks, bracket by bracket in number order. CWS
// brackets keep the pairing order.
template <typename MayHost>
std::vector<BracketPlan> national_stage_plans(NationalStage stage,
                                              std::span<const std::int64_t> programs,
                                              bool hosting_standards, MayHost&& may_host) {
  std::vector<BracketPlan> plans = pairings(stage, programs);
  if (!hosting_standards || stage == NationalStage::cws) return plans;
  for (BracketPlan& plan : plans)
    plan.seeds = apply_hosting_standard(std::move(plan.seeds), may_host);
  return plans;
}

}  // namespace hm::engine
