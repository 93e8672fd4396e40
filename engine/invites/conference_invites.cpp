/*
 * Finds the conferences that would invite a program and the member each would give up for it.
 * Sites are grouped by conference, then each other conference must pass a prestige test and a
 * distance test, the latter measured without the member that would leave. The survivors are sorted
 * by mean prestige, which is dropped from the returned offers. The payout and exit fee are
 * separate money rules.
 */
#include "engine/invites/conference_invites.hpp"

#include <algorithm>
#include <compare>
#include <map>
#include <tuple>

#include "engine/finance/money.hpp"
#include "engine/world/hometown.hpp"

namespace hm::engine {

namespace {

// The group must not be empty, or this is 0 / 0; groups built from sites always have a member.
double mean_prestige(const std::vector<ProgramSite>& group) {
  double sum = 0.0;
  for (const ProgramSite& s : group) sum += static_cast<double>(s.prestige);
  return sum / static_cast<double>(group.size());
}

}  // namespace

double mean_miles(const ProgramSite& site, const std::vector<ProgramSite>& others) {
  double sum = 0.0;
  std::size_t n = 0;
  for (const ProgramSite& o : others) {
    if (o.id == site.id) continue;
    sum += haversine_miles(site.lat, site.lon, o.lat, o.lon);
    ++n;
  }
  return n == 0 ? 0.0 : sum / static_cast<double>(n);
}

std::vector<InviteOffer> build_conference_invites(const std::vector<ProgramSite>& sites, std::int64_t program_id) {
  const auto me = std::find_if(sites.begin(), sites.end(), [&](const ProgramSite& s) { return s.id == program_id; });
  // An unknown program gets no offers.
  if (me == sites.end()) return {};
  std::map<std::int64_t, std::vector<ProgramSite>> groups;
  for (const ProgramSite& s : sites) groups[s.conference_id].push_back(s);
  const std::vector<ProgramSite>& own = groups.at(me->conference_id);
  const double own_mean = mean_prestige(own);
  struct Record {
    double mean;
    std::int64_t conference_id;
    std::int64_t swap_id;
  };
  std::vector<Record> records;
  for (const auto& [conference, members] : groups) {
    if (conference == me->conference_id) continue;
    const double mean = mean_prestige(members);
    // With an own mean of 40 and prestige 60, a conference mean of 60 passes and one of 40 does
    // not.
    if (!(own_mean < mean && mean <= static_cast<double>(me->prestige))) continue;
    const ProgramSite* swap = nullptr;
    double swap_miles = 0.0;
    for (const ProgramSite& m : members) {
      const double miles = mean_miles(m, own);
      // The member to leave is the least prestigious, then the one nearest on average to the
      // program's current conference, then the lowest id.
      const bool better =
          swap == nullptr || m.prestige < swap->prestige ||
          (m.prestige == swap->prestige && (std::strong_order(miles, swap_miles) < 0 ||
                                            (std::strong_order(miles, swap_miles) == 0 && m.id < swap->id)));
      if (better) {
        swap = &m;
        swap_miles = miles;
      }
    }
    std::vector<ProgramSite> remaining;
    for (const ProgramSite& m : members) {
      if (m.id != swap->id) remaining.push_back(m);
    }
    // A conference of one has nobody left to measure against, so it skips the distance test.
    if (!remaining.empty()) {
      double spread = 0.0;
      for (const ProgramSite& m : remaining) spread = std::max(spread, mean_miles(m, remaining));
      // Equal distance still passes; only a program farther out than the most outlying remaining
      // member is refused.
      if (mean_miles(*me, remaining) > spread) continue;
    }
    records.push_back({mean, conference, swap->id});
  }
  std::stable_sort(records.begin(), records.end(), [](const Record& a, const Record& b) {
    const auto c = std::strong_order(b.mean, a.mean);
    return c < 0 || (c == 0 && a.conference_id < b.conference_id);
  });
  std::vector<InviteOffer> out;
  out.reserve(records.size());
  for (const Record& r : records) out.push_back({r.conference_id, r.swap_id});
  return out;
}

std::int64_t conference_payout(double mean_prestige) { return round_money(100'000.0 + 20'000.0 * mean_prestige); }

std::int64_t exit_fee_of(std::int64_t payout) {
  const std::int64_t step = 5'000;
  const std::int64_t q = payout / step;
  const std::int64_t r = payout % step;
  // Rounds in integers, with halves going up: 262,500 is 52 steps and 2,500 over, so 53 steps, or
  // 265,000.
  return (r * 2 >= step ? q + 1 : q) * step;
}

}  // namespace hm::engine
