// Whether a program's facilities let it host a regional or a super, and the
// seed exchange that follows when the top seed cannot.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/panic.hpp"
#include "engine/postseason/national_stage.hpp"

namespace hm::engine {

// A program's facilities in the current year; a missing kind has level 0.
struct HostFacilities {
  std::int32_t stadium_level = 0;
  std::int32_t field_level = 0;
  std::int32_t field_age = 0;  // years since the field opened
};

// Stadium at least 2 for a regional, 3 for a super; the field's level less its
// age penalty (0 under 15 years, 1 from 15, 2 from 25; never below 0) at
// least 2. Only regional and super have a standard.
bool meets_hosting_standard(NationalStage stage, const HostFacilities& facilities);

// Seeds 1 and 2 are exchanged when seed 1 may not host and seed 2 may; seed 2
// is asked only when seed 1 fails. Seeds 3 and 4 never move.
template <typename MayHost>
std::vector<std::int64_t> apply_hosting_standard(std::vector<std::int64_t> seeds,
                                                 MayHost&& may_host) {
  HM_ASSERT(seeds.size() >= 2, "a hosted bracket needs two seeds");
  if (may_host(seeds[0])) return seeds;
  if (may_host(seeds[1])) std::swap(seeds[0], seeds[1]);
  return seeds;
}

}  // namespace hm::engine
