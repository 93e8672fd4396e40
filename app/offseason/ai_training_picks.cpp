// The preseason training picks of every program the user does not coach, made as the
// preseason closes.
#include <algorithm>
#include <string>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/offseason/offseason_steps.hpp"
#include "app/save/columns.hpp"
#include "app/save/game_row.hpp"
#include "app/save/read_ratings.hpp"
#include "app/save/stored_texts.hpp"
#include "app/training/development_factors.hpp"
#include "app/training/training_picks.hpp"
#include "engine/development/ai_training_picks.hpp"
#include "engine/rng.hpp"

namespace hm::app {

namespace {

// Id and position take columns 0 and 1, so the ratings fill 2 to 14.
constexpr int kFirstRatingColumn = 2;
// After the thirteen rating columns.
constexpr int kPotentialColumn = 15;

}  // namespace

// Goes through the programs in id order: reads the allowance and the rostered players, lets the
// engine choose, and writes each pick at once. The readers and statements are prepared once and
// reused for each program.
void run_ai_training_picks(SQLite::Database& db, const GameRow& row) {
  std::vector<std::int64_t> programs;
  {
    // The ids are collected in full first, so this query is finished before any training is
    // written.
    SQLite::Statement q(db, "SELECT id FROM programs ORDER BY id");
    while (q.executeStep()) programs.push_back(column_i64(q, 0));
  }
  if (programs.empty()) return;

  TrainingAllowanceReader allowances(db);
  SQLite::Statement roster(db, "SELECT id, position, " + std::string(engine::hitting_columns) + ", " +
                                   std::string(engine::pitching_columns) +
                                   ", potential FROM players WHERE program_id = ?1 AND status = 'rostered' ORDER BY id");
  DevelopmentFactorsReader factor_reader(db, load_game_year(db));
  TrainingPickWriter writer(db);
  std::vector<engine::TrainingCandidate> candidates;
  // The roster's rows as read, for the picks, which need not read them again.
  std::vector<TrainedPlayer> players;

  for (const std::int64_t program : programs) {
    // The user program is optional. When there is none, no id equals it and all programs get
    // picks.
    if (program == row.user_program_id) continue;
    const TrainingAllowance allowance = allowances.read(program);

    // Both lists are filled afresh for each program; one left uncleared would offer the previous
    // program's players.
    candidates.clear();
    players.clear();
    // SQLite refuses to bind a statement that has been stepped and not reset, so the reset comes
    // before the new program id.
    roster.reset();
    roster.bind(1, program);
    while (roster.executeStep()) {
      engine::TrainingCandidate c;
      c.player_id = column_i64(roster, 0);
      c.position = stored_position(column_text(roster, 1));
      // The position read just before is passed along with the first rating column, so it has to
      // be set first.
      c.tenths = read_rating_tenths(roster, kFirstRatingColumn, c.position);
      candidates.push_back(c);
      players.push_back({c.player_id, c.position, stored_grade(column_text(roster, kPotentialColumn)), c.tenths});
    }
    const DevelopmentFactors factors = factor_reader.read(program, allowance.staff_rating);
    // Each program draws from its own generator, seeded by save, purpose, year and program. Its
    // picks therefore don't shift when another program draws more or fewer numbers.
    engine::Rng rng(engine::seed_hash(static_cast<std::uint64_t>(row.seed), engine::tags::ai_training, row.year,
                                      program));
    for (const engine::TrainingPick& pick :
         engine::choose_ai_training_picks(candidates, allowance.picks, engine::kGrowthTuning, rng)) {
      // The picks name players by id, so the row already read is looked up again to spare the
      // writer a query.
      const auto player = std::find_if(players.begin(), players.end(),
                                       [&](const TrainedPlayer& p) { return p.id == pick.player_id; });
      // Should a pick name someone outside the rows read, the writer is given his id alone.
      if (player == players.end()) {
        writer.apply(row, pick.player_id, pick.rating, factors.multipliers());
      } else {
        writer.apply(row, *player, pick.rating, factors.multipliers());
      }
    }
  }
}

}  // namespace hm::app
