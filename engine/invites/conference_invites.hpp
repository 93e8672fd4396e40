// Which stronger conferences invite a conference champion, and whom each would send back.
#pragma once

#include <cstdint>
#include <vector>

namespace hm::engine {

struct ProgramSite {
  std::int64_t id = 0;
  std::int64_t conference_id = 0;
  std::int64_t prestige = 0;
  double lat = 0.0;
  double lon = 0.0;
};

struct InviteOffer {
  std::int64_t conference_id = 0;
  std::int64_t swap_id = 0;  // the inviting member that takes the program's old place
};

// Mean great-circle miles from `site` to every other entry of `others`; 0 when none.
double mean_miles(const ProgramSite& site, const std::vector<ProgramSite>& others);

// Sites are the whole league by ascending id. Conferences stronger on average than the
// program's own, but no stronger than the program, whose members it is not farther from
// than their most outlying one; strongest first, equal means by conference id.
std::vector<InviteOffer> build_conference_invites(const std::vector<ProgramSite>& sites, std::int64_t program_id);

// What a conference pays each member a year: 100,000 + 20,000 x its mean prestige, to the dollar.
std::int64_t conference_payout(double mean_prestige);

// The exit fee of leaving a conference whose payout is this: to the nearest 5,000.
std::int64_t exit_fee_of(std::int64_t payout);

}  // namespace hm::engine
