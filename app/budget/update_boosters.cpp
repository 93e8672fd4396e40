/*
 * Carries each program's boosters over a season close. update_boosters loads the year's seasons,
 * the facility levels and the players who are already boosters, then takes the programs in id
 * order. Present boosters first react to the season and leave or stay; after that up to two
 * newcomers, former players or generated ones, may fill the free places. The set of taken players
 * is shared by all programs and grows during the run. Each program has a random stream of its own,
 * so within a program the order of the draws decides the outcome.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_set>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/budget/booster_maker.hpp"
#include "app/budget/booster_step.hpp"
#include "app/budget/budget_steps.hpp"
#include "app/budget/facility_rows.hpp"
#include "app/db/run_statement.hpp"
#include "app/save/columns.hpp"
#include "app/save/game_row.hpp"
#include "engine/finance/booster_wish.hpp"
#include "engine/rng.hpp"
#include "engine/season_finish.hpp"
#include "engine/world/world_data.hpp"

namespace hm::app {

namespace {

using engine::SeasonFinish;
using engine::WishKind;

constexpr std::int64_t kMinAlumniSeasons = 2;
constexpr double kMinAlumniWar = 3.0;
constexpr double kMinAlumniScore = 0.45;
// At the close of 2030 the last season must be 2025 or earlier.
constexpr std::int64_t kAlumniYearsGone = 5;

constexpr std::int64_t kMetBonus = 15;
// Negative because it is added to the sum like the bonus.
constexpr std::int64_t kMissPenalty = -4;
constexpr std::int64_t kUnhappy = 15;
constexpr double kUnhappyLeaving = 0.25;
constexpr double kLeaving = 0.06;
constexpr double kArrivalAfterPostseason = 0.7;
constexpr double kArrival = 0.4;
constexpr double kAlumniShare = 0.3;
constexpr int kArrivalAttempts = 2;

struct ClosedSeason {
  std::int64_t id = 0;
  std::int64_t prestige = 0;
  std::string state;
  std::int64_t wins = 0;
  std::int64_t losses = 0;
  std::int64_t conf_rank = 0;
  SeasonFinish finish = SeasonFinish::none;
};

struct BoosterState {
  std::int64_t id = 0;
  std::int64_t enthusiasm = 0;
  std::string wish;
};

// The switch has no default label, so a compiler can warn when a new finish is added without a
// bonus; the last return serves values outside the enumeration.
std::int64_t finish_bonus(SeasonFinish f) {
  switch (f) {
    case SeasonFinish::none:
    case SeasonFinish::conference: return 0;
    case SeasonFinish::regional: return 4;
    case SeasonFinish::super: return 7;
    case SeasonFinish::cws: return 12;
    case SeasonFinish::finals: return 15;
    case SeasonFinish::champion: return 20;
  }
  return 0;
}

// The comparisons with >= need SeasonFinish to be declared from the weakest finish to the best. A
// project wish still standing at the close counts as missed and costs the penalty.
bool wish_met(const engine::BoosterWish& wish, const ClosedSeason& s) {
  switch (wish.kind) {
    case WishKind::conference_title: return s.conf_rank == 1;
    case WishKind::postseason: return s.finish >= SeasonFinish::regional;
    case WishKind::cws: return s.finish >= SeasonFinish::cws;
    case WishKind::wins: return s.wins >= static_cast<std::int64_t>(wish.wins);
    case WishKind::project: return false;  // met when the project starts
  }
  return false;
}

// The join leaves out programs without a season row for the year, so their boosters are not
// touched. A finish that can't be parsed counts as none.
std::vector<ClosedSeason> load_closed_seasons(SQLite::Database& db, std::int64_t year) {
  SQLite::Statement q(db,
                      "SELECT p.id, p.prestige, p.state, s.w, s.l, s.conf_rank, s.finish FROM programs p "
                      "JOIN seasons s ON s.program_id = p.id AND s.year = ?1 ORDER BY p.id");
  q.bind(1, year);
  std::vector<ClosedSeason> out;
  while (q.executeStep()) {
    out.push_back({column_i64(q, 0), column_i64(q, 1), column_text(q, 2), column_i64(q, 3), column_i64(q, 4),
                   column_i64(q, 5), engine::parse_finish(column_text(q, 6)).value_or(SeasonFinish::none)});
  }
  return out;
}

// Boosters who left keep their row and player id, so their players stay taken too.
std::unordered_set<std::int64_t> load_taken_players(SQLite::Database& db) {
  SQLite::Statement q(db, "SELECT player_id FROM boosters WHERE player_id IS NOT NULL");
  std::unordered_set<std::int64_t> out;
  while (q.executeStep()) out.insert(column_i64(q, 0));
  return out;
}

}  // namespace

// A player must pass every limit and not be a booster already. The result pairs player id and
// score; a program without a list gives an empty one.
std::vector<std::pair<std::int64_t, double>> alumni_booster_candidates(const RushmoreCandidates& lists,
                                                                      std::int64_t program_id, std::int64_t year,
                                                                      const std::unordered_set<std::int64_t>& taken) {
  std::vector<std::pair<std::int64_t, double>> out;
  const auto list = lists.programs.find(program_id);
  if (list == lists.programs.end()) return out;
  for (const RushmoreCandidate& c : list->second) {
    if (c.seasons < kMinAlumniSeasons || c.war < kMinAlumniWar || c.score < kMinAlumniScore) continue;
    if (c.last_season > year - kAlumniYearsGone || taken.contains(c.player_id)) continue;
    out.emplace_back(c.player_id, c.score);
  }
  return out;
}

// Meant to run once per closed year: a second run would apply the same season to the enthusiasm
// again.
void update_boosters(SQLite::Database& db, const GameRow& row, const RushmoreCandidates& candidates) {
  const std::int64_t year = row.year;
  const engine::WorldData& world = engine::shared_world_data();
  std::unordered_set<std::int64_t> taken = load_taken_players(db);
  const std::vector<ClosedSeason> seasons = load_closed_seasons(db, year);
  const auto facility_rows = load_facility_levels(db, year);

  SQLite::Statement boosters(db, "SELECT id, enthusiasm, wish FROM boosters WHERE program_id = ?1 ORDER BY id");
  // SQLite computes the right-hand sides from the row as it was, so prior_enthusiasm receives the
  // old value although enthusiasm is set in the same statement.
  SQLite::Statement leave(db,
                          "UPDATE boosters SET program_id = NULL, left_program = ?1, left_year = ?2, "
                          "prior_enthusiasm = enthusiasm, enthusiasm = ?3 WHERE id = ?4");
  SQLite::Statement met(db, "UPDATE boosters SET met_wish = ?1, met_year = ?2 WHERE id = ?3");
  SQLite::Statement react(db, "UPDATE boosters SET prior_enthusiasm = enthusiasm, enthusiasm = ?1, wish = ?2 WHERE id = ?3");
  BoosterMaker maker(db);

  for (const ClosedSeason& s : seasons) {
    std::vector<engine::FacilityLevel> facilities;
    if (auto own = facility_rows.find(s.id); own != facility_rows.end()) {
      for (const engine::FacilityRow& f : own->second) facilities.emplace_back(f.kind, f.level);
    }
    // Seeding by save, year and program keeps one program's draws from shifting those of the next.
    engine::Rng rng(engine::seed_hash(static_cast<std::uint64_t>(row.seed), engine::tags::boosters, year, s.id));
    // The divisor is at least 1, so a season without games gives a share of 0 instead of a
    // division by zero.
    const double share = static_cast<double>(s.wins) / static_cast<double>(std::max<std::int64_t>(s.wins + s.losses, 1));
    // Ranges from -15 to 15: 30-30 gives 0, and 45-15 gives 0.25 * 30 = 7.5, rounded away from
    // zero to 8.
    const auto record = static_cast<std::int64_t>(std::round((share - 0.5) * 30.0));
    const std::int64_t bonus = finish_bonus(s.finish);

    // The boosters are read in full before the loop below changes the same rows.
    std::vector<BoosterState> current;
    boosters.reset();
    boosters.bind(1, s.id);
    while (boosters.executeStep()) current.push_back({column_i64(boosters, 0), column_i64(boosters, 1), column_text(boosters, 2)});

    std::int64_t staying = 0;
    for (const BoosterState& b : current) {
      // A wish that can't be parsed is treated as a wish for the postseason.
      engine::BoosterWish wish = engine::parse_booster_wish(b.wish).value_or(engine::BoosterWish{WishKind::postseason});
      const bool came_true = wish_met(wish, s);
      // Enthusiasm 50 after a 45-15 season that ended in a regional, with the wish missed: 50 + 8
      // - 4 + 4 = 58.
      const std::int64_t sum = b.enthusiasm + record + (came_true ? kMetBonus : kMissPenalty) + bonus;
      const std::int64_t enthusiasm = std::clamp<std::int64_t>(sum, 0, 100);
      const double leaving = sum < kUnhappy ? kUnhappyLeaving : kLeaving;
      if (leaving > rng.uniform()) {
        run_statement(leave, s.id, year, enthusiasm, b.id);
        continue;
      }
      // The met wish must be stored before a new one replaces it in the variable. A missed wish is
      // kept for the next season.
      if (came_true) {
        run_statement(met, engine::wish_key(wish), year, b.id);
        wish = engine::draw_booster_wish(s.prestige, facilities, rng);
      }
      run_statement(react, enthusiasm, engine::wish_key(wish), b.id);
      ++staying;
    }

    const double arrival = s.finish >= SeasonFinish::regional ? kArrivalAfterPostseason : kArrival;
    // Prestige 50 allows 50 / 8 + 2 = 8 boosters; at zero or below the cap is 2.
    const std::int64_t cap = std::max<std::int64_t>(s.prestige, 0) / 8 + 2;
    std::vector<std::pair<std::int64_t, double>> alumni = alumni_booster_candidates(candidates, s.id, year, taken);
    for (int attempt = 0; attempt < kArrivalAttempts; ++attempt) {
      if (staying >= cap) continue;
      if (!(arrival > rng.uniform())) continue;
      // With no alumni the test stops before the second draw, so the stream moves on by one number
      // less.
      if (!alumni.empty() && rng.uniform() < kAlumniShare) {
        std::vector<double> weights;
        weights.reserve(alumni.size());
        // Squaring favours the better scores: 0.9 weighs 0.81 against 0.2025 for 0.45, four times
        // as much.
        for (const auto& [player, score] : alumni) weights.push_back(score * score);
        const std::size_t pick = rng.weighted_index(weights);
        const auto [player, score] = alumni[pick];
        // The last entry fills the gap, which removes the pick without shifting the rest. player
        // and score are copies, so they outlive the overwrite.
        alumni[pick] = alumni.back();
        alumni.pop_back();
        maker.add_alumni(s.id, s.prestige, facilities, year + 1, player, score, rng);
        taken.insert(player);
      } else {
        maker.generate(world, s.id, s.prestige, s.state, facilities, year + 1, rng);
      }
      ++staying;
    }
  }
}

}  // namespace hm::app
