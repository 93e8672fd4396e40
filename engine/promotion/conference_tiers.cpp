/*
 * Ranks programs by prestige and cuts the ranking into consecutive tiers. The sort falls back on a
 * hash of the school name, then on the name itself, so the result does not hang on input order
 * unless both prestige and name are equal.
 */
#include "engine/promotion/conference_tiers.hpp"

#include <algorithm>
#include <numeric>
#include <string>

namespace hm::engine {

std::uint64_t school_tie_hash(std::string_view school) {
  constexpr std::uint64_t kGolden = 0x9e3779b97f4a7c15ULL;
  std::uint64_t h = kGolden;
  for (const char ch : school) {
    // The unsigned char cast stops bytes above 127 from sign-extending where char is signed.
    std::uint64_t z = (h ^ static_cast<std::uint64_t>(static_cast<unsigned char>(ch))) + kGolden;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    h = z ^ (z >> 31);
  }
  return h;
}

std::vector<std::size_t> tier_sizes(std::size_t n) {
  // Also guards the subtraction below: 11 would ask for three short tiers out of two and wrap
  // around.
  if (n < 12) return {n};
  const std::size_t tiers = (n + 9) / 10;
  const std::size_t shortfall = 10 * tiers - n;
  // Each short tier absorbs up to four missing programs. For 25: three tiers, shortfall 5, two
  // short ones sharing 15, so 10, 8, 7.
  const std::size_t short_tiers = (shortfall + 3) / 4;
  std::vector<std::size_t> sizes(tiers - short_tiers, 10);
  if (short_tiers > 0) {
    const std::size_t rest = n - 10 * (tiers - short_tiers);
    for (std::size_t k = 0; k < short_tiers; ++k) {
      sizes.push_back(rest / short_tiers + (k < rest % short_tiers ? 1 : 0));
    }
  }
  return sizes;
}

Universe assign_conference_tiers(const Universe& universe) {
  const std::vector<Program>& programs = universe.programs;
  // Indices are sorted instead of programs, which keeps the program order intact.
  std::vector<std::size_t> order(programs.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::vector<std::uint64_t> hashes(programs.size());
  for (std::size_t i = 0; i < programs.size(); ++i) hashes[i] = school_tie_hash(programs[i].school);
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (programs[a].prestige != programs[b].prestige) return programs[a].prestige > programs[b].prestige;
    if (hashes[a] != hashes[b]) return hashes[a] < hashes[b];
    // Bytewise, as unsigned bytes: std::string_view compares through char_traits<char>,
    // which orders as unsigned char.
    return std::string_view(programs[a].school) < std::string_view(programs[b].school);
  });

  Universe tiered;
  tiered.name = universe.name;
  tiered.naming = universe.naming;
  tiered.programs = programs;
  std::size_t next = 0;
  const std::vector<std::size_t> sizes = tier_sizes(programs.size());
  for (std::size_t k = 0; k < sizes.size(); ++k) {
    const std::string number = std::to_string(k + 1);
    tiered.conferences.push_back({"T" + number, "Tier " + number});
    // The sizes add up to the program count, so next ends exactly at the end of order.
    for (std::size_t i = 0; i < sizes[k]; ++i) tiered.programs[order[next++]].conference = "T" + number;
  }
  return tiered;
}

}  // namespace hm::engine
