/*
 * Builds a program's first players by keeping each library player's ratings, position and
 * potential and drawing a new name, hands and hometown. The class year is shifted to the current
 * season: three years in 2030 give high-school class 2026, which is four years back and so a
 * senior.
 */
#include "engine/world/initial_roster.hpp"

#include "engine/panic.hpp"
#include "engine/rng.hpp"
#include "engine/world/hometown.hpp"
#include "engine/world/player_generation.hpp"
#include "engine/world/roster_library.hpp"

namespace hm::engine {

std::vector<Player> build_initial_roster(const WorldData& world, std::size_t library_index,
                                         double program_lat, double program_lon,
                                         std::int32_t year, Rng& rng) {
  // Checked before the hometown table is made, so that a bad index stops ahead of that work.
  HM_ASSERT(library_index < roster_library().size(), "roster library index out of range");
  return build_initial_roster(world, library_index, hometown_weights(world, program_lat, program_lon), year, rng);
}

std::vector<Player> build_initial_roster(const WorldData& world, std::size_t library_index,
                                         const CumulativeWeights& local, std::int32_t year, Rng& rng) {
  const RosterLibrary& library = roster_library();
  HM_ASSERT(library_index < library.size(), "roster library index out of range");
  const LibraryRoster& roster = library[library_index];

  std::vector<Player> players;
  players.reserve(roster.players.size());
  for (const LibraryPlayer& source : roster.players) {
    Player player;
    // These draws run in a fixed order for each player; moving one would change this player and
    // those after him for the same seed.
    player.first_name = draw_cumulative(world.first_names, rng);
    player.last_name = draw_cumulative(world.last_names, rng);
    // The batting side depends on the throwing hand, so throws is drawn first.
    player.throws = draw_throws(source.position, rng);
    player.bats = draw_bats(player.throws, rng);
    const City& home = draw_hometown(world, local, rng);
    player.hometown = home.city;
    player.home_state = home.state;
    player.home_lat = home.lat;
    player.home_lon = home.lon;
    player.ratings = source.ratings;
    // 0 years makes this year's freshman: his class finished high school last year.
    player.hs_class = year - source.years - 1;
    player.position = source.position;
    player.potential = source.potential;
    players.push_back(player);
  }
  return players;
}

}  // namespace hm::engine
