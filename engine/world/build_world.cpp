/*
 * Plans a new world from a seed. Prestige first decides which library roster each program gets,
 * using the profiles stream; the world stream then supplies staffs, rosters and free coaches in
 * one fixed sequence. Since those draws share one generator, reordering them or adding one changes
 * the people that come after it for the same seed.
 */
#include "engine/world/build_world.hpp"

#include <algorithm>
#include <cmath>

#include "engine/panic.hpp"
#include "engine/rng.hpp"
#include "engine/world/hometown.hpp"
#include "engine/world/initial_roster.hpp"
#include "engine/world/library_ranking.hpp"
#include "engine/world/roster_library.hpp"

namespace hm::engine {

std::vector<std::size_t> assign_library_rosters(std::span<const std::uint8_t> prestiges,
                                                std::size_t library_size, std::uint64_t seed) {
  Rng profiles = Rng::with_stream(seed, streams::profiles);
  std::vector<ProgramRankEntry> ranking;
  ranking.reserve(prestiges.size());
  for (std::size_t i = 0; i < prestiges.size(); ++i) {
    // Each program draws a key even without a tie, so a changed prestige leaves the other
    // programs' keys as they were.
    ranking.push_back({prestiges[i], profiles.next_u64(), i});
  }
  sort_program_ranking(ranking);
  std::vector<std::size_t> assigned(prestiges.size());
  for (std::size_t rank = 0; rank < ranking.size(); ++rank) {
    // Ranks go back to list places here: with prestiges 70, 40, 90, rank 0 is place 1, so
    // assigned[1] gets the weakest band.
    assigned[ranking[rank].index] = draw_library_index(rank, ranking.size(), library_size, profiles);
  }
  return assigned;
}

WorldPlan plan_world(const WorldData& world, const Universe& universe, std::uint64_t seed,
                     std::int32_t year) {
  // Overwritten on each call, which works because a roster is finished before the next table is
  // requested.
  CumulativeWeights table;
  return plan_world(world, universe, seed, year, [&](std::size_t i) -> const CumulativeWeights& {
    table = hometown_weights(world, universe.programs[i].lat, universe.programs[i].lon);
    return table;
  });
}

WorldPlan plan_world(const WorldData& world, const Universe& universe, std::uint64_t seed,
                     std::int32_t year, const HometownTables& tables) {
  std::vector<std::uint8_t> prestiges;
  prestiges.reserve(universe.programs.size());
  for (const Program& program : universe.programs) prestiges.push_back(program.prestige);
  const std::vector<std::size_t> library =
      assign_library_rosters(prestiges, roster_library().size(), seed);

  Rng rng = Rng::with_stream(seed, streams::world);
  WorldPlan plan;
  plan.programs.reserve(universe.programs.size());
  for (std::size_t i = 0; i < universe.programs.size(); ++i) {
    const Program& program = universe.programs[i];
    ProgramPlan& out = plan.programs.emplace_back();
    out.library_index = library[i];
    out.staff = generate_coaching_staff(world, program.prestige, rng);
    HM_ASSERT(library[i] < roster_library().size(), "roster library index out of range");
    out.roster = build_initial_roster(world, library[i], tables(i), year, rng);
  }
  plan.free_agents.reserve(kFreeAgentCoaches);
  // Drawn last, so a different kFreeAgentCoaches leaves the programs' people unchanged.
  for (std::size_t i = 0; i < kFreeAgentCoaches; ++i) plan.free_agents.push_back(generate_free_coach(world, rng));
  return plan;
}

}  // namespace hm::engine
