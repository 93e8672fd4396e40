/*
 * Gathers the schedule, team ratings and rules into inputs that stand on their own, plays the
 * season out from them, and reuses a result when equal inputs come again. The database is read
 * while the inputs are gathered and not afterwards, so the projecting can run on another thread.
 * project_kept ties the steps together: it searches the kept results, projects on a miss and
 * stores what it made. Games name their teams by position in the team list, and results come back
 * in that same order, so the list must not be reordered in between.
 */
#include "app/preview/season_odds.hpp"

#include <algorithm>
#include <bit>
#include <string>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/save/column_values.hpp"
#include "app/save/columns.hpp"
#include "app/save/game_row.hpp"
#include "app/save/rules_store.hpp"
#include "engine/panic.hpp"
#include "engine/rng.hpp"

namespace hm::app {

namespace {

struct ScheduledGame {
  std::int64_t home = 0;
  std::int64_t away = 0;
  bool conference = false;
  std::optional<bool> home_won;  // none: to be simulated
};

// Ordering by day and id gives the same list for the same save, which same_as needs because it
// compares games position by position.
std::vector<ScheduledGame> read_schedule(SQLite::Database& db, std::int64_t year,
                                         std::optional<std::int32_t> before_day) {
  SQLite::Statement st(db,
                       "SELECT home_id, away_id, conference, home_runs, away_runs, day FROM games "
                       "WHERE year = ?1 AND stage = 'regular' ORDER BY day, id");
  st.bind(1, year);
  std::vector<ScheduledGame> out;
  while (st.executeStep()) {
    ScheduledGame g;
    g.home = column_i64(st, 0);
    g.away = column_i64(st, 1);
    g.conference = season_columns::flag(st, 2);
    const std::optional<std::int64_t> home_runs = column_optional_i64(st, 3);
    const std::optional<std::int64_t> away_runs = column_optional_i64(st, 4);
    const std::int64_t day = column_i64(st, 5);
    // The before day itself is excluded: with before_day 10, a game with runs on day 9 counts, and
    // one on day 10 is simulated even if its runs are stored.
    if (home_runs && away_runs && (!before_day || day < *before_day)) {
      g.home_won = *home_runs > *away_runs;
    }
    out.push_back(g);
  }
  return out;
}

std::unordered_map<std::int64_t, std::int64_t> read_conferences(SQLite::Database& db) {
  SQLite::Statement st(db, "SELECT id, conference_id FROM programs");
  std::unordered_map<std::int64_t, std::int64_t> out;
  while (st.executeStep()) out.emplace(column_i64(st, 0), column_i64(st, 1));
  return out;
}

}  // namespace

ProjectionInputs read_projection_inputs(
    SQLite::Database& db, const GameRow& game,
    const std::unordered_map<std::int64_t, engine::TeamStrength>& strengths,
    std::optional<std::int32_t> before_day) {
  const auto conferences = read_conferences(db);
  const std::vector<ScheduledGame> schedule = read_schedule(db, game.year, before_day);

  std::vector<std::int64_t> ids;
  ids.reserve(strengths.size());
  for (const auto& [id, strength] : strengths) ids.push_back(id);
  for (const ScheduledGame& g : schedule) {
    for (std::int64_t id : {g.home, g.away}) {
      if (!strengths.contains(id)) ids.push_back(id);
    }
  }
  // The ids come from an unordered map, and a scheduled program without a strength is added once
  // per game, so sorting and then erasing equal neighbours leaves one team each in a fixed order.
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());

  ProjectionInputs in;
  const double short_rating = engine::team_rating(engine::kShortRosterStrength);
  in.teams.reserve(ids.size());
  std::unordered_map<std::int64_t, std::size_t> index;
  for (std::int64_t id : ids) {
    const auto conference = conferences.find(id);
    HM_ASSERT(conference != conferences.end(),
              "program " + std::to_string(id) + " of the projection has no programs row");
    const auto strength = strengths.find(id);
    const double rating =
        strength == strengths.end() ? short_rating : engine::team_rating(strength->second);
    // Taken before the push, the size is the position this team is about to get.
    index.emplace(id, in.teams.size());
    in.teams.push_back({id, conference->second, rating});
  }

  in.games.reserve(schedule.size());
  for (const ScheduledGame& g : schedule) {
    const engine::ProjectedResult result = !g.home_won   ? engine::ProjectedResult::simulate
                                           : *g.home_won ? engine::ProjectedResult::home_won
                                                         : engine::ProjectedResult::away_won;
    in.games.push_back({index.at(g.home), index.at(g.away), result, g.conference});
  }

  const Rules rules = load_rules(db);
  in.rules = {rules.conference_tournaments, rules.automatic_bids, rules.field};
  // The before day is not part of the seed, so two projections of one year start from the same
  // random sequence and differ through their inputs.
  in.seed = engine::seed_hash(static_cast<std::uint64_t>(game.seed), engine::tags::season_odds, game.year);
  return in;
}

bool ProjectionInputs::same_as(const ProjectionInputs& other) const {
  const auto same_team = [](const engine::ProjectionTeam& a, const engine::ProjectionTeam& b) {
    // Comparing bits makes a NaN equal to itself and keeps 0.0 apart from -0.0, so a match means
    // the very same number went in.
    return a.program_id == b.program_id && a.conference_id == b.conference_id &&
           std::bit_cast<std::uint64_t>(a.rating) == std::bit_cast<std::uint64_t>(b.rating);
  };
  const auto same_game = [](const engine::ProjectionGame& a, const engine::ProjectionGame& b) {
    return a.home == b.home && a.away == b.away && a.result == b.result && a.conference == b.conference;
  };
  return seed == other.seed && rules.conference_tournaments == other.rules.conference_tournaments &&
         rules.automatic_bids == other.rules.automatic_bids && rules.field == other.rules.field &&
         std::equal(teams.begin(), teams.end(), other.teams.begin(), other.teams.end(), same_team) &&
         std::equal(games.begin(), games.end(), other.games.begin(), other.games.end(), same_game);
}

SeasonProjections project_inputs(const ProjectionInputs& inputs) {
  engine::Rng rng(inputs.seed);
  const std::vector<engine::SeasonProjection> projected =
      engine::project_season(inputs.teams, inputs.games, inputs.rules, rng);
  SeasonProjections out;
  out.reserve(inputs.teams.size());
  for (std::size_t t = 0; t < inputs.teams.size(); ++t) out.emplace(inputs.teams[t].program_id, projected[t]);
  return out;
}

// The shared pointer keeps a result alive for its reader after the entry has been pushed out.
KeptProjections::Result KeptProjections::find(const ProjectionInputs& inputs) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (const auto& [in, result] : kept_) {
    if (in.same_as(inputs)) return result;
  }
  return nullptr;
}

// find and keep lock separately, so two threads can miss on the same inputs and both project them;
// the second search drops the later copy. A fifth entry pushes out the oldest one made, even if it
// was found a moment ago.
void KeptProjections::keep(ProjectionInputs inputs, Result projections) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (const auto& [in, result] : kept_) {
    if (in.same_as(inputs)) return;
  }
  kept_.emplace_front(std::move(inputs), std::move(projections));
  if (kept_.size() > kKept) kept_.pop_back();
}

// Projecting happens outside the lock, so a long run does not hold up other threads. The inputs
// are moved away after they have been projected, not before.
KeptProjections::Result project_kept(ProjectionInputs inputs, KeptProjections* kept) {
  if (kept == nullptr) return std::make_shared<const SeasonProjections>(project_inputs(inputs));
  if (KeptProjections::Result found = kept->find(inputs)) return found;
  auto result = std::make_shared<const SeasonProjections>(project_inputs(inputs));
  kept->keep(std::move(inputs), result);
  return result;
}

SeasonProjections simulate_season_odds(
    SQLite::Database& db, const GameRow& game,
    const std::unordered_map<std::int64_t, engine::TeamStrength>& strengths,
    std::optional<std::int32_t> before_day, KeptProjections* kept) {
  return *project_kept(read_projection_inputs(db, game, strengths, before_day), kept);
}

}  // namespace hm::app
