/*
 * Fills in the money side of a world whose facilities table is still empty. The seed row and the
 * list of programs are read first. Then one transaction writes each program's facilities, persona,
 * reserves and boosters, followed by the coaches' salaries. One random generator runs through all
 * programs in id order, so the order of the draws is part of the result: an added, dropped or
 * moved draw changes everything generated after it.
 */
#include "app/budget/init_finances.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/budget/booster_maker.hpp"
#include "app/db/run_statement.hpp"
#include "app/db/transaction.hpp"
#include "app/save/columns.hpp"
#include "engine/finance/coach_salary.hpp"
#include "engine/finance/facility_economics.hpp"
#include "engine/finance/persona.hpp"
#include "engine/rng.hpp"
#include "engine/world/world_data.hpp"

namespace hm::app {

namespace {

constexpr std::int32_t kOldestFacility = 17;
// Reserves are linear in prestige: a program of prestige 50 starts with 50 * 20,000 + 200,000 =
// 1,200,000.
constexpr std::int64_t kReservesPerPrestige = 20'000;
constexpr std::int64_t kBaseReserves = 200'000;

struct GameSeed {
  std::int64_t seed = 0;
  std::int64_t year = 0;
  std::optional<std::int64_t> user_program_id;
};

struct ProgramSeed {
  std::int64_t id = 0;
  std::int64_t prestige = 0;
  std::string state;
};

// Draws one normal, then one range: the level around prestige / 20 and the age 0..17.
std::uint8_t draw_level(engine::Rng& rng, std::int64_t prestige) {
  // Prestige 60 centres on 3.0; a normal draw of 1.0 adds 0.7, and 3.7 rounds to level 4. The
  // clamp has to come before the cast, because converting a negative double to an unsigned type is
  // undefined.
  const double level = std::round(rng.normal() * 0.7 + static_cast<double>(prestige) / 20.0);
  return static_cast<std::uint8_t>(std::clamp(level, 0.0, static_cast<double>(engine::kTopFacilityLevel)));
}

}  // namespace

void init_finances(SQLite::Database& db) {
  {
    // SELECT EXISTS yields exactly one row, 0 or 1, so the step's result needs no check.
    SQLite::Statement any(db, "SELECT EXISTS (SELECT 1 FROM facilities)");
    any.executeStep();
    if (column_i64(any, 0) != 0) return;
  }
  GameSeed game;
  {
    SQLite::Statement q(db, "SELECT seed, year, user_program_id FROM game WHERE id = 1");
    if (!q.executeStep()) throw SQLite::Exception(kNoRowsText);
    game = {column_i64(q, 0), column_i64(q, 1), column_optional_i64(q, 2)};
  }
  engine::Rng rng = engine::Rng::with_stream(static_cast<std::uint64_t>(game.seed), engine::streams::finance);
  const engine::WorldData& world = engine::shared_world_data();

  // Read in full before the loop, which updates this same table.
  std::vector<ProgramSeed> programs;
  {
    SQLite::Statement q(db, "SELECT id, prestige, state FROM programs ORDER BY id");
    while (q.executeStep()) programs.push_back({column_i64(q, 0), column_i64(q, 1), column_text(q, 2)});
  }

  Transaction tx(db);
  SQLite::Statement facility(db, "INSERT INTO facilities (program_id, kind, level, opened_year) VALUES (?1, ?2, ?3, ?4)");
  SQLite::Statement money(db, "UPDATE programs SET persona = ?1, reserves = ?2 WHERE id = ?3");
  BoosterMaker boosters(db);
  for (const ProgramSeed& p : programs) {
    // Collected while the rows are inserted, because the boosters below are generated from the
    // program's complete set of levels.
    std::array<engine::FacilityLevel, engine::kFacilityKindCount> levels{};
    for (engine::FacilityKind kind : engine::kFacilityKinds) {
      const std::uint8_t level = draw_level(rng, p.prestige);
      const std::int64_t opened = game.year - rng.range(0, kOldestFacility);
      run_statement(facility, p.id, std::string(engine::facility_key(kind)), static_cast<int>(level), opened);
      levels[engine::index_of(kind)] = {kind, level};
    }
    const engine::Persona persona = engine::kPersonas[engine::pick_index(rng, engine::kPersonas.size())];
    run_statement(money, std::string(engine::persona_text(persona)), p.prestige * kReservesPerPrestige + kBaseReserves,
                  p.id);
    // Prestige 60 gives 60 / 8 + 2 = 9 boosters; the division drops the remainder, and a prestige
    // of 0 or less still gives 2.
    const std::int64_t count = std::max<std::int64_t>(p.prestige, 0) / 8 + 2;
    for (std::int64_t i = 0; i < count; ++i) boosters.generate(world, p.id, p.prestige, p.state, levels, game.year, rng);
  }

  std::vector<std::pair<std::int64_t, std::int64_t>> salaries;
  {
    // Dividing by 3.0 keeps the fraction of the mean rating, which an integer division would drop.
    SQLite::Statement q(db, "SELECT id, (recruiting + scouting + development) / 3.0, role = 'head' FROM coaches");
    while (q.executeStep()) {
      salaries.emplace_back(column_i64(q, 0), engine::coach_salary(q.getColumn(1).getDouble(), column_i64(q, 2) != 0));
    }
  }
  SQLite::Statement salary(db, "UPDATE coaches SET salary = ?1 WHERE id = ?2");
  for (const auto& [coach, dollars] : salaries) run_statement(salary, dollars, coach);
  // The user's own coach draws no salary.
  if (game.user_program_id) {
    // Has to follow the loop above, which gives every coach a salary, this one included.
    SQLite::Statement unpaid(db, "UPDATE coaches SET salary = 0 WHERE program_id = ?1 AND role = 'head'");
    unpaid.bind(1, *game.user_program_id);
    unpaid.exec();
  }
  tx.commit();
}

}  // namespace hm::app
