/*
 * Turns ordered lists of programs into bracket seed lists by fixed index patterns. The input order
 * is the ranking, so the caller must pass standing, field or bracket-number order. Strong places
 * meet weak ones first, and the leading two can meet only in a later bracket.
 */
#include "engine/postseason/pairings.hpp"

#include "engine/panic.hpp"

namespace hm::engine {

std::vector<std::vector<std::int64_t>> conference_tournament_pods(
    TournamentSize size, std::span<const std::int64_t> members) {
  const std::span<const std::int64_t> m = members;
  switch (size) {
    case TournamentSize::none:
      return {};
    // Only the first four members play; the rest are left out.
    case TournamentSize::four:
      HM_ASSERT(m.size() >= 4, "a four-team conference tournament needs four members");
      return {{m[0], m[1], m[2], m[3]}};
    case TournamentSize::eight:
      HM_ASSERT(m.size() >= 8, "an eight-team conference tournament needs eight members");
      // First games 1-8 and 4-5 in one pod, 2-7 and 3-6 in the other.
      return {{m[0], m[3], m[4], m[7]}, {m[1], m[2], m[5], m[6]}};
  }
  return {};
}

std::vector<BracketPlan> pairings(NationalStage stage, std::span<const std::int64_t> programs) {
  const std::span<const std::int64_t> p = programs;
  const std::size_t n = p.size();
  std::vector<BracketPlan> plans;
  switch (stage) {
    case NationalStage::regional: {
      // Places 1..c are the national seeds; bracket i also gets the places
      // mirrored around c, 2c and 3c.
      const std::size_t c = n / 4;
      HM_ASSERT(c > 0, "a regional stage needs at least four programs");
      for (std::size_t i = 0; i < c; ++i) {
        // With 16 programs, the first bracket takes places 1, 8, 9 and 16 and the last takes 4, 5,
        // 12 and 13.
        plans.push_back(
            {BracketFormat::double_elim, {p[i], p[2 * c - 1 - i], p[2 * c + i], p[4 * c - 1 - i]}});
      }
      break;
    }
    case NationalStage::super: {
      // First plays last, moving inwards: 16 programs give 1-16 down to 8-9. An odd count leaves
      // out the middle program.
      const std::size_t c = n / 2;
      HM_ASSERT(c > 0, "a super stage needs at least two programs");
      for (std::size_t k = 0; k < c; ++k)
        plans.push_back({BracketFormat::series, {p[k], p[n - 1 - k]}});
      break;
    }
    case NationalStage::cws:
      // Places past the eighth are ignored.
      HM_ASSERT(n >= 8, "the CWS needs at least eight programs");
      plans.push_back({BracketFormat::double_elim, {p[0], p[3], p[4], p[7]}});
      plans.push_back({BracketFormat::double_elim, {p[1], p[2], p[5], p[6]}});
      break;
  }
  return plans;
}

}  // namespace hm::engine
