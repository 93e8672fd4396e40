/*
 * Gathers the user's head coach's standing for the running season and writes it as JSON.
 * coach_mandate_inputs first rules out the cases without a mandate, then builds the expectation,
 * from which both the goal and the pace follow. The RPI rank is worked out from the year's
 * results, while the security is read back as last stored. serialize_mandate only lays out the
 * finished values.
 */
#include "app/career/mandate.hpp"

#include <algorithm>

#include <boost/json.hpp>

#include "app/career/career_json.hpp"
#include "app/career/career_readers.hpp"
#include "app/save/game_row.hpp"
#include "app/save/rules_store.hpp"
#include "app/games/season_results.hpp"
#include "app/season_state/head_coach.hpp"
#include "app/standings/results.hpp"
#include "engine/career/coach_evaluation.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

bool season_running(engine::Phase p) {
  return p == engine::Phase::preseason || p == engine::Phase::regular_season || p == engine::Phase::postseason;
}

// The program's national RPI rank over the year's played games; none before its first
// decided game.
std::optional<std::uint64_t> current_rpi_rank(SQLite::Database& db, std::int64_t year, std::int64_t program) {
  const SeasonResults results = load_season_results(db, year);
  const ProgramRecord record = record_of(results, program);
  // Without a win or a loss the program has no rank, even if the rank map would list it.
  if (record.w + record.l <= 0) return std::nullopt;
  const engine::RankMap ranks = program_rank_map(results.games);
  const auto it = ranks.find(program);
  if (it == ranks.end()) return std::nullopt;
  return it->second;
}

}  // namespace

std::optional<Mandate> coach_mandate_inputs(SQLite::Database& db, const GameRow& row) {
  if (!season_running(row.phase) || !row.user_program_id) return std::nullopt;
  const std::int64_t program = *row.user_program_id;
  const std::optional<std::int64_t> coach = find_head_coach(db, program);
  if (!coach) return std::nullopt;

  const Rules rules = load_rules(db);
  const std::uint64_t n = count_programs(db);
  const HireTerms terms = read_hire_terms(db, program, *coach);
  // Without a recorded prestige at hiring, today's stands in, so both arguments are equal.
  const double base = engine::base_expectation(terms.prestige, terms.hire_prestige.value_or(terms.prestige));

  Mandate m;
  const std::optional<std::uint64_t> poll = read_preseason_rank(db, row.year, program);
  // A preseason poll rank adjusts the base expectation; an unranked program keeps the base as it
  // is. This must come before the goal and the pace, which both take the result.
  m.expectation = poll ? engine::evaluation_score(base, *poll, n, rules.field) : base;
  m.rpi = current_rpi_rank(db, row.year, program);
  m.security = read_last_security(db, *coach, program);
  m.goal = engine::expected_finish(m.expectation, n, rules.field);
  if (m.rpi) m.pace = engine::season_pace(*m.rpi, n, rules.field, m.expectation);
  m.status = engine::security_status(m.security);
  // Hired in 2021 and now in 2024, he has 3 seasons before this one and is in his 4th. Without a
  // hiring year he counts as being in his first.
  const std::int64_t before = terms.hired_year ? row.year - *terms.hired_year : 0;
  m.seasons = before + 1;
  // Each season before this one takes one off the grace, and the max holds it at 0 once the first
  // firing season is reached.
  m.grace = std::max<std::int64_t>(0, engine::kFirstFiringSeason - 1 - before);
  m.firing = rules.coach_firing;
  return m;
}

json::object serialize_mandate(const Mandate& m) {
  json::object out;
  serialize_goal(out, m.goal);
  out["expectation"] = m.expectation;
  if (m.rpi) {
    out["rpi"] = *m.rpi;
  } else {
    // The key is written as null rather than left out, so a reader finds it before the first
    // decided game too.
    out["rpi"] = nullptr;
  }
  serialize_pace_field(out, "pace", m.pace);
  out["security"] = m.security;
  serialize_security_status(out, m.status);
  out["seasons"] = m.seasons;
  out["grace"] = m.grace;
  out["firing"] = m.firing;
  return out;
}

}  // namespace hm::app
