/*
 * Checks a program's facilities against the level a stage demands. The stadium counts at its full
 * level, the field only after a deduction for age, and both must pass.
 */
#include "engine/postseason/hosting_standard.hpp"

#include <algorithm>

namespace hm::engine {
namespace {

constexpr std::int32_t kRegionalStadium = 2;
constexpr std::int32_t kSuperStadium = 3;
constexpr std::int32_t kFieldStandard = 2;
// An ageing field counts one level less from 15 years, two from 25.
constexpr std::int32_t kFieldAgeFirstStep = 15;
constexpr std::int32_t kFieldAgeSecondStep = 25;

std::int32_t field_age_penalty(std::int32_t age) {
  // The higher step is tested first, because an age of 25 also passes the 15-year test.
  if (age >= kFieldAgeSecondStep) return 2;
  if (age >= kFieldAgeFirstStep) return 1;
  return 0;
}

}  // namespace

bool meets_hosting_standard(NationalStage stage, const HostFacilities& facilities) {
  HM_ASSERT(stage != NationalStage::cws, "the CWS has no hosting standard");
  const std::int32_t stadium = stage == NationalStage::regional ? kRegionalStadium : kSuperStadium;
  // A level 3 field aged 16 counts as 2 and passes; at 25 it counts as 1 and fails.
  const std::int32_t field =
      std::max(0, facilities.field_level - field_age_penalty(facilities.field_age));
  return facilities.stadium_level >= stadium && field >= kFieldStandard;
}

}  // namespace hm::engine
