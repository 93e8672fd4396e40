// A small generated league in a save: conferences of chosen sizes, programs spread over
// the map and full generated rosters. Header only, so the benchmark can use it too.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/recruiting/insert_generated_players.hpp"
#include "app/save/rules.hpp"
#include "app/save/rules_store.hpp"
#include "engine/grade.hpp"
#include "engine/position.hpp"
#include "engine/rng.hpp"
#include "engine/world/roster_fill.hpp"
#include "engine/world/world_data.hpp"

namespace hm::test {

// Fills a save with a league that depends only on the shape passed in. build_league stores the
// game row and rules first, then each conference followed by its programs and their players. One
// generator, seeded from the shape, runs through all the rosters in turn, so changing an earlier
// roster can change the later ones. Ids start at 1 on each call, so a save takes one league.
struct LeagueShape {
  std::vector<int> conference_sizes = {4, 4};
  std::int64_t year = 2027;
  std::int64_t seed = 7;
  int roster_size = 34;
  app::Rules rules = [] {
    app::Rules r;
    r.field = 8;
    return r;
  }();
};

// Programs are numbered 1, 2, ... in conference order; returns their count.
inline std::int64_t build_league(SQLite::Database& db, const LeagueShape& shape) {
  SQLite::Statement game(db,
                         "INSERT INTO game (id, name, seed, created_at, year, phase) "
                         "VALUES (1, 'League', ?1, '2027-01-01 00:00:00', ?2, 'preseason')");
  game.bind(1, shape.seed);
  game.bind(2, shape.year);
  game.exec();
  app::store_rules(db, shape.rules);

  // Static, so the world data is loaded on the first call and shared by later ones in the same
  // process.
  static const engine::WorldData world = engine::load_world_data();
  SQLite::Statement conference(db, "INSERT INTO conferences (id, name, abbrev) VALUES (?1, ?2, ?3)");
  // The id is bound once and used twice, so program 2 is named School 2. The limit of 34 is fixed
  // here and does not follow roster_size.
  SQLite::Statement program(
      db,
      "INSERT INTO programs (id, conference_id, school, nickname, city, state, lat, lon, "
      "prestige, roster_limit, primary_color, secondary_color) VALUES (?1, ?2, 'School ' || ?1, "
      "'Owls', 'Town', 'IA', ?3, ?4, ?5, 34, '#112233', '#ddeeff')");
  app::PlayerInserter player(db);
  engine::Rng rng(static_cast<std::uint64_t>(shape.seed));
  std::int64_t id = 0;
  for (std::size_t c = 0; c < shape.conference_sizes.size(); ++c) {
    const auto conf_id = static_cast<std::int64_t>(c + 1);
    conference.bind(1, conf_id);
    conference.bind(2, "Conference " + std::to_string(conf_id));
    conference.bind(3, "C" + std::to_string(conf_id));
    conference.exec();
    // SQLite refuses new bindings on a statement that has been stepped until it is reset.
    conference.reset();
    for (int m = 0; m < shape.conference_sizes[c]; ++m) {
      ++id;
      // Program 5 in the second conference gets latitude 30 + 35 % 17 + 0.1 = 31.1, longitude -120
      // + 65 % 47 = -102 and prestige 30 + 55 % 50 = 35.
      const double lat = 30.0 + static_cast<double>((id * 7) % 17) + 0.1 * static_cast<double>(c);
      const double lon = -120.0 + static_cast<double>((id * 13) % 47);
      const auto prestige = static_cast<std::int8_t>(30 + (id * 11) % 50);
      program.bind(1, id);
      program.bind(2, conf_id);
      program.bind(3, lat);
      program.bind(4, lon);
      program.bind(5, static_cast<std::int64_t>(prestige));
      program.exec();
      program.reset();
      engine::PositionCounts counts{};
      const std::vector<engine::Player> players = engine::fill_roster(
          world, counts, static_cast<std::size_t>(shape.roster_size), prestige, lat, lon,
          static_cast<std::int32_t>(shape.year - 2), rng);
      for (const engine::Player& p : players) player.insert(id, "rostered", p);
    }
  }
  return id;
}

}  // namespace hm::test
